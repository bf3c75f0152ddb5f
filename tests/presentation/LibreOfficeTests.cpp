// Real LibreOffice Impress on the test session's X server, driven only through the fifteen texts.
#include <gtest/gtest.h>

#include "LibreOfficeSession.h"
#include "X11TestSupport.h"
#include "platform/uno/ImpressRemote.h"
#include "platform/x11/X11DesktopWindows.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLPresentationDesktop.h"
#include "presentation/SLPresentationRoles.h"
#include "presentation/SLProcessList.h"
#include "presentation/SLScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// After gtest: Xlib defines None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <csignal>

namespace {

using Helper = SLAppleScriptHelper;

void run(const std::string& command) {
    std::optional<std::string> error;
    if (!Helper::runProcess(command, &error))
        ADD_FAILURE() << "the text failed: " << error.value_or("(no message)");
}

// A drag by XTest, as a hand on the mouse would make it.
void drag(QPoint from, QPoint to) {
    Display* display = XOpenDisplay(nullptr);
    XTestFakeMotionEvent(display, -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    for (int step = 1; step <= 20; ++step) {
        const QPoint at = from + (to - from) * step / 20;
        XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
        XSync(display, False);
        settle(15);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    settle(300);
}

// Real Impress with the test deck open, its window up.
class LibreOfficeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!LibreOfficeSession::installed())
            GTEST_SKIP() << "LibreOffice is not installed (tools/debian-packages.txt, stage test)";
        ASSERT_TRUE(libreOffice.start(STAGELUME_TEST_DECK));
        // Impress's window first, then a moment, or the show opens behind the editor.
        ASSERT_TRUE(settleUntil([] { return Helper::isPPTOpen(); }, 90000))
            << "Impress never opened the deck";
        settle(1200);
    }

    LibreOfficeSession libreOffice;
};

} // namespace

TEST_F(LibreOfficeTest, TheTextsStartBlackDrawAndStopARealShow) {
    EXPECT_TRUE(Helper::isPPTOpen());
    EXPECT_FALSE(Helper::isPPTPlay());

    run(Helper::pptPlay());
    ASSERT_TRUE(settleUntil([] { return Helper::isPPTPlay(); }, 10000));
    EXPECT_TRUE(Helper::isPPTFrontmost());
    ASSERT_TRUE(settleUntil([] { return countPixels(grabDesktop(kSlideArea), isDeckBlue) > 100000; }, 10000))
        << "the show's slide is not on screen";

    run(Helper::pptBlack());
    EXPECT_TRUE(settleUntil(
        [] {
            return countPixels(grabDesktop(kSlideArea), [](QRgb p) { return qGray(p) < 8; }) ==
                   kSlideArea.width() * kSlideArea.height();
        },
        5000))
        << "the show did not turn black";
    EXPECT_TRUE(Helper::isPPTPlay());
    run(Helper::pptBlack()); // "b" again: back to the slide
    EXPECT_TRUE(settleUntil([] { return countPixels(grabDesktop(kSlideArea), isDeckBlue) > 100000; }, 5000));

    run(Helper::pptPointerModePaint());
    const QRect firstStroke(560, 340, 300, 60);
    drag(firstStroke.topLeft(), firstStroke.bottomRight());
    EXPECT_GT(countPixels(grabDesktop(firstStroke), isInk), 100) << "the pen left no ink";

    run(Helper::pptPointerModeAuto());
    const QRect secondStroke(560, 480, 300, 60);
    drag(secondStroke.topLeft(), secondStroke.bottomRight());
    EXPECT_EQ(countPixels(grabDesktop(secondStroke), isInk), 0) << "the arrow drew";

    run(Helper::pptStop());
    EXPECT_TRUE(settleUntil([] { return !Helper::isPPTPlay(); }, 10000));

    const std::optional<std::string> version = Helper::getPPTVersion();
    ASSERT_TRUE(version.has_value());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+(\\.\\d+)?$")
                    .match(QString::fromStdString(*version))
                    .hasMatch())
        << *version;
}

namespace {

// A LibreOffice of its own listening on a pipe, as a soffice we asked to listen becomes when the
// user's instance quits under it; headless, with a fresh profile, and the deck open when asked.
class ListeningLibreOffice {
  public:
    ListeningLibreOffice(const std::string& pipe, bool withDeck) {
        QStringList arguments{"--headless",
                              "--norestore",
                              "--nologo",
                              "--nolockcheck",
                              "-env:UserInstallation=file://" + folder_.filePath("profile"),
                              QStringLiteral("--accept=pipe,name=%1;urp;").arg(QString::fromStdString(pipe))};
        if (withDeck && QFile::copy(STAGELUME_TEST_DECK, folder_.filePath("deck.fodp")))
            arguments << folder_.filePath("deck.fodp");
        soffice_.start("soffice", arguments);
    }
    ~ListeningLibreOffice() {
        for (int pid : SLProcessList().find("soffice.bin")) {
            for (const std::string& argument : SLProcessList().argumentsOf(pid)) {
                if (argument.find(folder_.path().toStdString()) != std::string::npos)
                    kill(pid, SIGKILL);
            }
        }
        soffice_.waitForFinished(5000);
    }
    bool endsWithin(int milliseconds) { return soffice_.waitForFinished(milliseconds); }

  private:
    QTemporaryDir folder_;
    QProcess soffice_;
};

// The desktop's windows as a Wayland session shows them to us: no focused window is ever seen.
class WindowsSeeingNoFocus : public DesktopWindows {
  public:
    std::optional<int> activeProcess() override { return std::nullopt; }
    bool hasWindow(int, const std::string&) override { return false; }
    bool activate(int, const std::string&) override { return false; }
    bool sendKey(const std::string&, const std::vector<std::string>&) override { return false; }
};

} // namespace

// What the app does at quit with a listener of ours that became a LibreOffice of its own: asked
// over UNO, it ends only while it has nothing open.
TEST(LibreOfficeListener, EndsThroughItsOwnTerminateOnlyWithNothingOpen) {
    if (!LibreOfficeSession::installed())
        GTEST_SKIP() << "LibreOffice is not installed (tools/debian-packages.txt, stage test)";
    for (const bool withDeck : {true, false}) {
        const std::string pipe =
            "stagelume_test_idle_" + std::to_string(getpid()) + (withDeck ? "_deck" : "");
        ListeningLibreOffice office(pipe, withDeck);
        const std::unique_ptr<ImpressControl> impress = ImpressRemote::load(pipe);
        ASSERT_TRUE(impress) << "the plugin was not found";
        // A fresh profile takes a while; the deck is open once it is the presentation.
        ASSERT_TRUE(settleUntil(
            [&] { return impress->hasPresentationWindow() == std::optional<bool>(withDeck); }, 90000))
            << "LibreOffice never answered on " << pipe;
        EXPECT_EQ(impress->terminateWhenIdle(), !withDeck) << impress->lastError();
        EXPECT_EQ(office.endsWithin(withDeck ? 3000 : 30000), !withDeck)
            << (withDeck ? "with the deck" : "idle");
    }
}

// Native-Wayland LibreOffice: the X server cannot tell that its show is in front, LibreOffice can.
TEST_F(LibreOfficeTest, FrontmostIsToldByLibreOfficeItselfWhereTheWindowsCannotSee) {
    run(Helper::pptPlay());
    ASSERT_TRUE(settleUntil([] { return Helper::isPPTPlay(); }, 10000));
    const SLScriptRunner blind(SLPresentationDesktop::assemble(
                                   SLPresentationRoles::builtIn(), std::make_shared<WindowsSeeingNoFocus>(),
                                   ImpressRemote::load(SLPresentationDesktop::pipeName()), SLProcessList(),
                                   SLPresentationDesktop::pipeName()),
                               {[](double) {}, nullptr});
    {
        const SLScopedScriptRunner installed(blind);
        EXPECT_TRUE(settleUntil([] { return Helper::isPPTFrontmost(); }, 5000));
    }
    // Another window takes the focus: LibreOffice says it lost it.
    RecordingWindow other(QRect(100, 100, 300, 200));
    other.activateWindow();
    ASSERT_TRUE(settleUntil([&] { return other.isActiveWindow(); }, 5000))
        << "the window never got the focus";
    const SLScopedScriptRunner installed(blind);
    EXPECT_TRUE(settleUntil([] { return !Helper::isPPTFrontmost(); }, 5000));
    run(Helper::pptStop());
}
