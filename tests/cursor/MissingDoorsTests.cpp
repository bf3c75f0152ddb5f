#include "VirtualScheduler.h"
#include "platform/session/SLMissingDoors.h"
#include "platform/session/SystemCursor.h"
#include "platform/session/SystemKeys.h"
#include "platform/session/SystemScreenGrabber.h"

#include <QStringList>
#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

QStringList alertsIn(const std::string& output) {
    QStringList alerts;
    for (const QString& line : QString::fromStdString(output).split('\n'))
        if (line.startsWith(QLatin1String("[Alert] ")))
            alerts << line.mid(8);
    return alerts;
}

} // namespace

TEST(SLMissingDoorsMessage, NamesEachMissingDoorInItsOwnWordsOnOneLine) {
    const SLSession weston = SLSession::from("wayland-1", "wayland", "weston");
    const QString cursor = SLCursorUnavailableMessage(weston);
    const QString keys = SLKeysUnavailableMessage(weston);
    const QString pictures = SLGrabUnavailableMessage(weston);
    EXPECT_EQ(SLMissingDoorsMessage(weston, {SLDoor::Pictures, SLDoor::Keys, SLDoor::Cursor}),
              cursor + "; " + keys + "; " + pictures);
    EXPECT_EQ(SLMissingDoorsMessage(weston, {SLDoor::Keys}), keys);
    EXPECT_FALSE(SLMissingDoorsMessage(weston, {SLDoor::Cursor}).contains('\n'));
}

// The doors found missing at start-up come in one Alert; one found later gets a line of its own,
// and a door is told once.
TEST(SLNoteMissingDoor, DoorsNotedTogetherAreToldInOneAlertAndEachDoorOnce) {
    VirtualScheduler clock;
    SLScopedMainScheduler scoped(clock);
    CaptureStdout();
    SLNoteMissingDoor(SLDoor::Pictures);
    clock.advance(kMissingDoorsGathering / 2);
    SLNoteMissingDoor(SLDoor::Cursor);
    SLNoteMissingDoor(SLDoor::Pictures);
    EXPECT_TRUE(alertsIn(GetCapturedStdout()).isEmpty()) << "nothing told while gathering";

    CaptureStdout();
    clock.advance(kMissingDoorsGathering / 2);
    const SLSession session = SLSession::current();
    EXPECT_EQ(alertsIn(GetCapturedStdout()),
              QStringList{SLMissingDoorsMessage(session, {SLDoor::Cursor, SLDoor::Pictures})});

    CaptureStdout();
    SLNoteMissingDoor(SLDoor::Cursor);
    SLNoteMissingDoor(SLDoor::Keys);
    clock.advance(kMissingDoorsGathering);
    SLNoteMissingDoor(SLDoor::Pictures);
    clock.advance(kMissingDoorsGathering);
    EXPECT_EQ(alertsIn(GetCapturedStdout()), QStringList{SLMissingDoorsMessage(session, {SLDoor::Keys})});
}
