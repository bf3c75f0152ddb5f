#include "LibreOfficeSession.h"
#include "RemoteOnDesktop.h"
#include "model/SLDevice.h"
#include "presentation/SLAppleScriptHelper.h"

namespace {

using Helper = SLAppleScriptHelper;

// The remote and real LibreOffice Impress with the test deck open, its window up.
class RemoteWithImpress : public RemoteOnDesktop {
  protected:
    void startWithImpress(uint64_t buttonSetting) {
        if (!LibreOfficeSession::installed())
            GTEST_SKIP() << "LibreOffice is not installed (tools/debian-packages.txt, stage test)";
        start(buttonSetting, 0, [&] {
            ASSERT_TRUE(libreOffice_.start(STAGELUME_TEST_DECK));
            // Impress's window first, then a moment, or the show opens behind the editor.
            ASSERT_TRUE(settleUntil([] { return Helper::isPPTOpen(); }, 90000))
                << "Impress never opened the deck";
            settle(1200);
        });
    }
    static int slidePixels(const std::function<bool(QRgb)>& test) {
        return countPixels(grabDesktop(kSlideArea), test);
    }

    LibreOfficeSession libreOffice_;
};

} // namespace

TEST_F(RemoteWithImpress, SlideShowSettingStartsTheShowAndTheNextPressStopsIt) {
    startWithImpress(SLButtonSettingSlideShow);
    play({"hot short", "rest 300ms"});
    ASSERT_TRUE(settleUntil([] { return Helper::isPPTPlay(); }, 10000)) << appOutput();
    ASSERT_TRUE(settleUntil([] { return slidePixels(isDeckBlue) > 100000; }, 10000))
        << "the slide is on screen";
    play({"rest 500ms", "hot short", "rest 300ms"});
    EXPECT_TRUE(settleUntil([] { return !Helper::isPPTPlay(); }, 10000)) << "the second press stops the show";
}

TEST_F(RemoteWithImpress, BlackoutSettingStartsTheShowAndBlacksIt) {
    startWithImpress(SLButtonSettingBlackout);
    play({"hot short", "rest 500ms"});
    ASSERT_TRUE(settleUntil([] { return Helper::isPPTPlay(); }, 10000)) << appOutput();
    EXPECT_TRUE(settleUntil(
        [] {
            return slidePixels([](QRgb p) { return qGray(p) < 8; }) ==
                   kSlideArea.width() * kSlideArea.height();
        },
        10000))
        << "the show is black";
}

TEST_F(RemoteWithImpress, HighlighterHoldAndAimLeavesInk) {
    startWithImpress(SLButtonSettingHighlighter);
    Helper::runProcess(Helper::pptPlay(), nullptr);
    ASSERT_TRUE(settleUntil([] { return slidePixels(isDeckBlue) > 100000; }, 10000))
        << "the show is on screen";
    settle(500);
    // The first press takes the cursor to the slide's middle and switches the pen on.
    play({"hot short", "rest 500ms", "hot hold", "aim 3 1 over 600ms", "rest 200ms", "hot release",
          "rest 300ms"});
    EXPECT_TRUE(settleUntil([] { return slidePixels(isInk) > 30; }, 5000))
        << "no ink on the slide; " << slidePixels(isInk) << " ink pixels\n"
        << appOutput();
}
