#include "actions/SLGlobalObjectManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

void xrandr(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute("xrandr", arguments), 0) << arguments.join(' ').toStdString();
}

// Runs the event loop until the cache holds count screens (or 5 s pass).
void waitForScreenCount(size_t count) {
    QElapsedTimer timer;
    timer.start();
    while (SLGlobalObjectManager::sharedInstance().allScreens().size() != count && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

std::vector<std::string> names(const SLScreenList& screens) {
    std::vector<std::string> result;
    for (const SLScreenRef& screen : screens)
        result.push_back(screen->name().toStdString());
    return result;
}

} // namespace

TEST(ScreensOnX11, TheSessionMonitorsWithStableIdentifiers) {
    const SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    ASSERT_EQ(names(state.allScreens()), (std::vector<std::string>{"LEFT", "RIGHT"}));
    EXPECT_EQ(state.primaryScreen()->name(), "LEFT") << "no built-in panel: the screen at the origin";
    EXPECT_EQ(names(*state.extendedScreens()), std::vector<std::string>{"RIGHT"});
    EXPECT_EQ(state.allScreens()[1]->frame(), QRectF(1440, 0, 1440, 900));
    EXPECT_NE(state.allScreens()[0]->displayID(), 0u);
    EXPECT_NE(state.allScreens()[0]->displayID(), state.allScreens()[1]->displayID());
    EXPECT_FALSE(state.allScreens()[0]->isBuiltin());
    EXPECT_EQ(SLScreen::screens()[1]->displayID(), state.allScreens()[1]->displayID())
        << "stable across queries";
}

TEST(ScreensOnX11, MonitorRemovedAndAddedAtRunTimeReplacesTheCache) {
    SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    int notifications = 0;
    SLObservation counting(SLNotificationCenter::defaultCenter(), kSLScreenParametersDidChangeNotification,
                           [&](const SLNotification&) { ++notifications; });
    const SLScreenRef oldPrimary = state.primaryScreen();
    // Whatever happens here, the later tests get both monitors back.
    struct RestoreRight {
        ~RestoreRight() {
            if (SLGlobalObjectManager::sharedInstance().allScreens().size() < 2)
                QProcess::execute("xrandr", {"--setmonitor", "RIGHT", "1440/380x900/240+1440+0", "none"});
        }
    } restoreRight;

    xrandr({"--delmonitor", "RIGHT"});
    waitForScreenCount(1);
    EXPECT_GT(notifications, 0);
    EXPECT_EQ(names(state.allScreens()), std::vector<std::string>{"LEFT"});
    EXPECT_NE(state.primaryScreen(), oldPrimary);
    EXPECT_EQ(state.primaryScreen()->name(), "LEFT");
    EXPECT_TRUE(state.extendedScreens()->empty());

    xrandr({"--setmonitor", "RIGHT", "1440/380x900/240+1440+0", "none"});
    waitForScreenCount(2);
    EXPECT_EQ(names(state.allScreens()), (std::vector<std::string>{"LEFT", "RIGHT"}));
    EXPECT_EQ(names(*state.extendedScreens()), std::vector<std::string>{"RIGHT"});
}
