#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <pwd.h>
#include <unistd.h>

// The real app started with --trace-events, in private data and receiver folders, with the
// virtual presenter tool at hand. The test defines STAGELUME_BINARY and VIRTUAL_PRESENTER_BINARY.
class TracedApp {
  public:
    // session: variables that put the app in a desktop session (DISPLAY, WAYLAND_DISPLAY...);
    // without, Qt runs offscreen.
    explicit TracedApp(const QProcessEnvironment& session = {})
        : TracedApp(session, QString(), QStringLiteral(STAGELUME_BINARY),
                    QStringLiteral(VIRTUAL_PRESENTER_BINARY)) {}
    // The app and the presenter from these binaries; run as root, they run as user (when not
    // empty), which is given the app's folders (a failure leaves the app unstarted).
    TracedApp(const QProcessEnvironment& session, const QString& user, const QString& binary,
              const QString& presenter)
        : binary_(binary), presenter_(presenter) {
        const passwd* account =
            user.isEmpty() || ::geteuid() != 0 ? nullptr : ::getpwnam(user.toLocal8Bit().constData());
        if (account != nullptr) {
            launcher_ = QStringList{"runuser", "-u", user, "--"};
            for (const QTemporaryDir* folder : {&receivers_, &data_, &runtime_}) {
                if (::chown(folder->path().toLocal8Bit().constData(), account->pw_uid, account->pw_gid) != 0)
                    return;
            }
        }
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("STAGELUME_RECEIVER_DIR", receivers_.path());
        environment_.insert("XDG_DATA_HOME", data_.path());
        // Each app its own runtime folder: apps of other tests are not "the running instance".
        environment_.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& name : session.keys())
            environment_.insert(name, session.value(name));
        start();
    }

    // Restarts the app with the hot button set to setting (the settings file its first start
    // wrote, edited). False when the file never came.
    bool setButtonSetting(int setting) {
        QFile file(data_.filePath("Stagelume for Varia Zodivozuz/DeviceSetting.plist"));
        QElapsedTimer clock;
        clock.start();
        while (!file.exists() && clock.elapsed() < 10000)
            readFor(100);
        stop();
        if (!file.open(QIODevice::ReadWrite))
            return false;
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QRegularExpression("(<key>button_setting</key>\\s*<integer>)\\d+"),
                     QStringLiteral("\\1%1").arg(setting));
        file.resize(0);
        file.write(text.toUtf8());
        file.close();
        output_.clear();
        start();
        return started_;
    }
    ~TracedApp() { stop(); }

    bool started() const { return started_; }

    // Reads the trace until it holds a presenter event (the app traces one every 500 ms while no
    // receiver is plugged in) or 10 s have passed.
    bool waitForFirstEvent() {
        QElapsedTimer clock;
        clock.start();
        while (!output_.contains("presenter-event") && clock.elapsed() < 10000)
            readFor(100);
        return output_.contains("presenter-event");
    }

    // Plays a scenario through the virtual presenter; its exit code (-1 when it did not finish).
    int play(const QByteArray& scenario, QString* errors = nullptr) {
        QProcess presenter;
        presenter.setProcessEnvironment(environment_);
        launch(presenter, presenter_, {});
        presenter.write(scenario);
        presenter.closeWriteChannel();
        if (!presenter.waitForFinished(30000))
            return -1;
        if (errors != nullptr)
            *errors = QString::fromUtf8(presenter.readAllStandardError());
        return presenter.exitCode();
    }

    // Starts playing a scenario and returns at once: the test looks at the screens meanwhile.
    std::unique_ptr<QProcess> startPlaying(const QByteArray& scenario) {
        auto presenter = std::make_unique<QProcess>();
        presenter->setProcessEnvironment(environment_);
        launch(*presenter, presenter_, {});
        presenter->waitForStarted(10000);
        presenter->write(scenario);
        // Nothing else drives this process's pipe until the test waits for it.
        presenter->waitForBytesWritten(10000);
        presenter->closeWriteChannel();
        return presenter;
    }

    void readFor(int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            app_.waitForReadyRead(std::max<qint64>(1, std::min<qint64>(50, milliseconds - clock.elapsed())));
            output_ += app_.readAllStandardOutput();
        }
    }

    void stop() {
        if (app_.state() == QProcess::NotRunning)
            return;
        app_.terminate();
        if (!app_.waitForFinished(5000)) {
            app_.kill();
            app_.waitForFinished(5000);
        }
        output_ += app_.readAllStandardOutput();
    }

    const QByteArray& output() const { return output_; }
    // Whether the app ended by itself within the time, and its status then.
    bool waitForEnd(int milliseconds) { return app_.waitForFinished(milliseconds); }
    int exitCode() const { return app_.exitCode(); }

  private:
    void start() {
        app_.setProcessEnvironment(environment_);
        app_.setProcessChannelMode(QProcess::SeparateChannels);
        launch(app_, binary_, {"--trace-events"});
        started_ = app_.waitForStarted(10000);
    }

    void launch(QProcess& process, const QString& program, const QStringList& arguments) const {
        if (launcher_.isEmpty()) {
            process.start(program, arguments);
            return;
        }
        process.start(launcher_.front(), launcher_.mid(1) + QStringList{program} + arguments);
    }

    QStringList launcher_;
    QString binary_;
    QString presenter_;
    QTemporaryDir receivers_, data_, runtime_;
    QProcessEnvironment environment_;
    QProcess app_;
    QByteArray output_;
    bool started_ = false;
};
