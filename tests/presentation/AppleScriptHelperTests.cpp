#include "PresentationFakes.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLFinderBridge.h"
#include "presentation/SLPresenterBridge.h"
#include "presentation/SLScriptRunner.h"
#include "presentation/SLSystemEventsBridge.h"

#include <gtest/gtest.h>

namespace {

const char* const kPowerPoint = "application \"Microsoft PowerPoint\"";
const std::string kSlideState =
    std::string("slide state of slide show view of slide show window of active presentation of ") +
    kPowerPoint;

// Keynote and PowerPoint as recorders behind the real "Finder" and "System Events"; process 42
// is soffice.bin, the program behind the PowerPoint role.
class AppleScriptHelperTest : public ::testing::Test {
  protected:
    AppleScriptHelperTest() {
        SLPresentationRole powerPointRole;
        powerPointRole.role = "PowerPoint";
        powerPointRole.applicationName = "Microsoft PowerPoint";
        powerPointRole.presenter = SLPresentationRole::Presenter::Impress;
        powerPointRole.process = "soffice.bin";
        proc.add(42, "soffice.bin");
        proc.add(43, "gedit");
        desktop->add({"Microsoft PowerPoint"}, {"com.microsoft.Powerpoint"}, powerPoint);
        desktop->add({"Keynote"}, {"com.apple.iWork.Keynote"}, keynote);
        desktop->add({"Finder"}, {}, std::make_shared<SLFinderBridge>(*desktop));
        desktop->add({"System Events"}, {},
                     std::make_shared<SLSystemEventsBridge>(
                         std::vector<SLPresentationRole>{powerPointRole},
                         std::map<std::string, std::shared_ptr<SLPresenterBridge>>{}, windows,
                         SLProcessList(proc.root())));
        powerPoint->answers[std::string("version of ") + kPowerPoint] =
            SLScriptAnswer::ok(SLScriptValue::text("16.66"));
        powerPoint->answers[std::string("document window 1 of ") + kPowerPoint] =
            SLScriptAnswer::ok(SLScriptValue::boolean(true));
        keynote->answers["document 1 of application id \"com.apple.iWork.Keynote\""] =
            SLScriptAnswer::ok(SLScriptValue::boolean(true));
        keynote->answers["playing of application \"Keynote\""] =
            SLScriptAnswer::ok(SLScriptValue::boolean(true));
    }

    FakeProcFolder proc;
    std::shared_ptr<RecordingBridge> powerPoint = std::make_shared<RecordingBridge>();
    std::shared_ptr<RecordingBridge> keynote = std::make_shared<RecordingBridge>();
    std::shared_ptr<FakeDesktopWindows> windows = std::make_shared<FakeDesktopWindows>();
    std::shared_ptr<SLScriptDesktop> desktop = std::make_shared<SLScriptDesktop>();
    SLScriptRunner runner{desktop, {[](double) {}, nullptr}};
    SLScopedScriptRunner installed{runner};
};

} // namespace

TEST_F(AppleScriptHelperTest, PowerPointNotInstalledIsNeverAddressed) {
    powerPoint->isInstalled = false;
    EXPECT_FALSE(SLAppleScriptHelper::isPPTOpen());
    EXPECT_EQ(SLAppleScriptHelper::getPPTVersion(), std::nullopt);
    EXPECT_EQ(powerPoint->calls, (std::vector<std::string>{"installed", "installed"}));
}

TEST_F(AppleScriptHelperTest, PowerPointInstalledButNotRunningIsNotOpenYetItsVersionIsAsked) {
    powerPoint->isRunning = false;
    EXPECT_FALSE(SLAppleScriptHelper::isPPTOpen());
    EXPECT_EQ(powerPoint->calls, (std::vector<std::string>{"installed", "running"}));
    powerPoint->calls.clear();
    powerPoint->answers[std::string("version of ") + kPowerPoint] =
        SLScriptAnswer::failure("Microsoft PowerPoint isn't running.", -600);
    EXPECT_EQ(SLAppleScriptHelper::getPPTVersion(), std::nullopt);
    EXPECT_EQ(powerPoint->calls,
              (std::vector<std::string>{"installed", std::string("get version of ") + kPowerPoint}));
}

TEST_F(AppleScriptHelperTest, PowerPointRunningWithADocumentIsOpenAndTellsItsVersion) {
    EXPECT_TRUE(SLAppleScriptHelper::isPPTOpen());
    EXPECT_EQ(powerPoint->calls,
              (std::vector<std::string>{"installed", "running",
                                        std::string("exists document window 1 of ") + kPowerPoint}));
    EXPECT_EQ(SLAppleScriptHelper::getPPTVersion(), std::optional<std::string>("16.66"));
    powerPoint->answers[std::string("document window 1 of ") + kPowerPoint] =
        SLScriptAnswer::ok(SLScriptValue::boolean(false));
    EXPECT_FALSE(SLAppleScriptHelper::isPPTOpen());
}

TEST_F(AppleScriptHelperTest, PowerPointPlaysInAnyOfFourShowStates) {
    struct Case {
        SLScriptAnswer state;
        bool playing;
    };
    const Case cases[] = {
        {SLScriptAnswer::ok(SLScriptValue::constant("slide show state running")), true},
        {SLScriptAnswer::ok(SLScriptValue::constant("slide show state black screen")), true},
        {SLScriptAnswer::ok(SLScriptValue::constant("slide show state white screen")), true},
        {SLScriptAnswer::ok(SLScriptValue::constant("slide show state paused")), true},
        {SLScriptAnswer::ok(SLScriptValue::constant("slide show state done")), false},
        {SLScriptAnswer::failure("Can't get slide show window of active presentation."), false},
    };
    for (const Case& c : cases) {
        powerPoint->answers[kSlideState] = c.state;
        EXPECT_EQ(SLAppleScriptHelper::isPPTPlay(), c.playing) << c.state.value.display();
    }
    powerPoint->isRunning = false;
    powerPoint->calls.clear();
    EXPECT_FALSE(SLAppleScriptHelper::isPPTPlay());
    EXPECT_EQ(powerPoint->calls, std::vector<std::string>{"running"});
}

TEST_F(AppleScriptHelperTest, FrontmostIsTheRoleNameOfTheFocusedProcess) {
    struct Case {
        std::optional<int> front;
        bool powerPointFront;
    };
    const Case cases[] = {{42, true}, {43, false}, {std::nullopt, false}, {999, false}};
    for (const Case& c : cases) {
        windows->front = c.front;
        EXPECT_EQ(SLAppleScriptHelper::isPPTFrontmost(), c.powerPointFront) << c.front.value_or(-1);
    }
}

TEST_F(AppleScriptHelperTest, KeynoteOpenNeedsInstalledRunningAndADocument) {
    EXPECT_TRUE(SLAppleScriptHelper::isKeynoteOpen());
    EXPECT_TRUE(SLAppleScriptHelper::isPPTOpen()); // both open: callers ask Keynote first
    EXPECT_TRUE(SLAppleScriptHelper::isKeynotePlay());
    keynote->isRunning = false;
    EXPECT_FALSE(SLAppleScriptHelper::isKeynoteOpen());
    EXPECT_FALSE(SLAppleScriptHelper::isKeynotePlay());
    keynote->isInstalled = false;
    keynote->calls.clear();
    EXPECT_FALSE(SLAppleScriptHelper::isKeynoteOpen());
    EXPECT_EQ(keynote->calls, std::vector<std::string>{"installed"});
}

TEST_F(AppleScriptHelperTest, KeynoteCommandsStartStopAndBlackOnlyWhilePlaying) {
    SLAppleScriptHelper::runProcess(SLAppleScriptHelper::keynotePlay(), nullptr);
    SLAppleScriptHelper::runProcess(SLAppleScriptHelper::keynoteStop(), nullptr);
    keynote->answers["playing of application \"Keynote\""] =
        SLScriptAnswer::ok(SLScriptValue::boolean(false));
    SLAppleScriptHelper::runProcess(SLAppleScriptHelper::keynotePlay(), nullptr);
    EXPECT_EQ(keynote->calls, (std::vector<std::string>{
                                  "running", "perform activate", "get playing of application \"Keynote\"",
                                  "running", "get playing of application \"Keynote\"",
                                  "perform stop document 1 of application \"Keynote\"", "running",
                                  "perform activate", "get playing of application \"Keynote\"",
                                  "perform start document 1 of application \"Keynote\""}));
}
