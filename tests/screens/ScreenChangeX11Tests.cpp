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

// Runs the event loop until done() holds (or 5 s pass); whether it holds.
template <typename Predicate> bool waitUntil(Predicate done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

SLScreenRef cachedScreenNamed(const QString& name) {
    for (const SLScreenRef& screen : SLGlobalObjectManager::sharedInstance().allScreens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The session's monitors as with-test-session.sh made them, whatever a test left behind.
void restoreSessionMonitors() {
    QProcess::execute("sh", {"-c", "xrandr --delmonitor RIGHT; xrandr --delmonitor LEFT; "
                                   "xrandr --setmonitor '*LEFT' 1440/380x900/240+0+0 screen; "
                                   "xrandr --setmonitor RIGHT 1440/380x900/240+1440+0 none"});
    waitUntil([] {
        const SLScreenRef right = cachedScreenNamed("RIGHT");
        const SLScreenRef primary = SLGlobalObjectManager::sharedInstance().primaryScreen();
        return right && right->pixelBounds() == QRectF(1440, 0, 1440, 900) && primary &&
               primary->name() == "LEFT";
    });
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

// Qt 6.4 reports nothing when a monitor goes and comes back under the same name elsewhere: the
// X server's RandR events do.
TEST(ScreensOnX11, MonitorKeepingItsNameButChangingGeometryIsNoticed) {
    struct Restore {
        ~Restore() { restoreSessionMonitors(); }
    } restore;
    int notifications = 0;
    SLObservation counting(SLNotificationCenter::defaultCenter(), kSLScreenParametersDidChangeNotification,
                           [&](const SLNotification&) { ++notifications; });
    ASSERT_EQ(QProcess::execute("sh", {"-c", "xrandr --delmonitor RIGHT && "
                                             "xrandr --setmonitor RIGHT 1000/260x600/160+1440+100 none"}),
              0);
    const bool noticed = waitUntil([] {
        const SLScreenRef right = cachedScreenNamed("RIGHT");
        return right && right->pixelBounds() == QRectF(1440, 100, 1000, 600);
    });
    EXPECT_TRUE(noticed) << "the cache still holds RIGHT as it was";
    EXPECT_GT(notifications, 0);
    ASSERT_TRUE(cachedScreenNamed("RIGHT"));
    EXPECT_EQ(cachedScreenNamed("RIGHT")->frame(), QRectF(1440, 200, 1000, 600)) << "screen space";
}

// The user's own primary monitor (RandR primary) is the primary screen wherever it stands; the
// frames and the flip both follow it.
TEST(ScreensOnX11, TheRandRPrimaryIsThePrimaryScreen) {
    struct Restore {
        ~Restore() { restoreSessionMonitors(); }
    } restore;
    ASSERT_EQ(QProcess::execute("sh", {"-c", "xrandr --delmonitor RIGHT && "
                                             "xrandr --setmonitor '*RIGHT' 1440/380x700/240+1440+0 none"}),
              0);
    SLGlobalObjectManager& state = SLGlobalObjectManager::sharedInstance();
    EXPECT_TRUE(waitUntil([&] { return state.primaryScreen() && state.primaryScreen()->name() == "RIGHT"; }));
    ASSERT_TRUE(state.primaryScreen());
    EXPECT_EQ(state.primaryScreen()->name(), "RIGHT");
    EXPECT_EQ(names(*state.extendedScreens()), std::vector<std::string>{"LEFT"});
    EXPECT_EQ(SLFlippedPoint(QPointF(0, 0)), QPointF(0, 700)) << "the flip uses RIGHT's height";
    EXPECT_EQ(state.primaryScreen()->frame(), QRectF(1440, 0, 1440, 700));
    EXPECT_EQ(cachedScreenNamed("LEFT")->frame(), QRectF(0, -200, 1440, 900));
}
