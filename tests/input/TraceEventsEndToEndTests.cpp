#include "TracedApp.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList traceLines(const QByteArray& output) {
    QStringList lines;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("presenter-event "))
            lines << QString::fromUtf8(line);
    }
    return lines;
}

QString event(int dongle, int pair, int hot, int info) {
    return QStringLiteral("presenter-event dongleInsert=%1 pairState=%2 dx=0 dy=0 customizedPressed=%3 "
                          "cursorPressed=0 info=%4")
        .arg(dongle)
        .arg(pair)
        .arg(hot)
        .arg(info);
}

} // namespace

// The user's first check when a remote "does nothing": the app traces what the presenter sends.
TEST(TraceEvents, ShowsThePresenterEventsOfAPlayedScenarioInOrder) {
    TracedApp app;
    ASSERT_TRUE(app.started());
    // Nothing plugged in yet: the app says so every 500 ms.
    ASSERT_TRUE(app.waitForFirstEvent());
    ASSERT_EQ(traceLines(app.output()).value(0), event(0, 0, 0, 0));

    QString errors;
    EXPECT_EQ(app.play("plug\npair\nbattery 57\nhot short\nunplug\n", &errors), 0) << errors.toStdString();
    // The removal shows within the next waiting round.
    app.readFor(1500);
    app.stop();

    // As the events came, duplicates kept: "nothing inserted" every 500 ms until the plug, then
    // each event of the scenario exactly once, then "nothing inserted" again after the unplug.
    QStringList lines = traceLines(app.output());
    const QString nothing = event(0, 0, 0, 0);
    qsizetype before = 0;
    while (before < lines.size() && lines[before] == nothing)
        ++before;
    qsizetype after = 0;
    while (after < lines.size() - before && lines[lines.size() - 1 - after] == nothing)
        ++after;
    EXPECT_GE(before, 1) << lines.join('\n').toStdString();
    EXPECT_GE(after, 1) << lines.join('\n').toStdString();
    const QStringList scenario = lines.mid(before, lines.size() - before - after);
    const QStringList expected = {event(1, 0, 0, 0), event(1, 1, 0, 0), event(1, 1, 0, 57),
                                  event(1, 1, 1, 57)};
    EXPECT_EQ(scenario, expected) << lines.join('\n').toStdString();
}
