#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList traceLines(QProcess& app, QByteArray& pending) {
    pending += app.readAllStandardOutput();
    QStringList lines;
    for (const QByteArray& line : pending.split('\n')) {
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
    QTemporaryDir receivers;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STAGELUME_RECEIVER_DIR", receivers.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(STAGELUME_BINARY), {"--trace-events"});
    ASSERT_TRUE(app.waitForStarted(10000));
    QByteArray output;
    // Nothing plugged in yet: the app says so every 500 ms.
    QElapsedTimer clock;
    clock.start();
    while (traceLines(app, output).isEmpty() && clock.elapsed() < 10000)
        app.waitForReadyRead(100);
    ASSERT_EQ(traceLines(app, output).value(0), event(0, 0, 0, 0));

    QProcess presenter;
    presenter.setProcessEnvironment(environment);
    presenter.start(QStringLiteral(VIRTUAL_PRESENTER_BINARY), {});
    presenter.write("plug\npair\nbattery 57\nhot short\nunplug\n");
    presenter.closeWriteChannel();
    ASSERT_TRUE(presenter.waitForFinished(15000));
    EXPECT_EQ(presenter.exitCode(), 0) << presenter.readAllStandardError().toStdString();

    // The removal shows within the next waiting round.
    clock.restart();
    while (clock.elapsed() < 1500)
        app.waitForReadyRead(100);
    app.kill();
    app.waitForFinished(5000);

    QStringList lines = traceLines(app, output);
    lines.removeDuplicates(); // the all-zero line repeats every 500 ms
    const QStringList expected = {event(0, 0, 0, 0), event(1, 0, 0, 0), event(1, 1, 0, 0), event(1, 1, 0, 57),
                                  event(1, 1, 1, 57)};
    EXPECT_EQ(lines, expected) << lines.join('\n').toStdString();
    // After the removal the all-zero event comes back.
    EXPECT_EQ(traceLines(app, output).last(), event(0, 0, 0, 0));
}
