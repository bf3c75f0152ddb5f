// The main thread's stall: the gap between a presenter event's arrival on the main queue and its
// handling there, while the app talks to a program that does not answer:
//   (a) LibreOffice stopped: a slide-show press whose every UNO call meets a pipe listener that
//       accepts and never replies, each call given up after LibreOffice's 1.5 s,
//   (b) the package opener stays open (an xdg-open that keeps running, as an installer does),
//   (c) the desktop portal never replies (a service on a private bus that takes calls and
//       answers none).
// Each is run the way the main thread did it before ("before": the call made where the event
// loop runs) and the way the app does it now ("after"). Events arrive every 5 ms from a thread of
// their own, as the input side's do. Prints a table; goal: p99 <= 5 ms, worst <= 50 ms.
#include "actions/SLSlideShowFunction.h"
#include "platform/gnome/SLPortalScreenGrabber.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLFinderBridge.h"
#include "presentation/SLScriptDesktop.h"
#include "presentation/SLScriptRunner.h"
#include "presentation/SLShellScript.h"
#include "update/SLPackageLauncher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Feeds the main queue an event every 5 ms for the given time and records how late each was
// handled; action runs on the main thread 50 ms in, as a press would.
std::vector<double> stallWhile(const std::function<void()>& action, std::chrono::milliseconds duration) {
    std::vector<double> gaps;
    std::atomic<bool> feeding{true};
    std::thread feeder([&] {
        while (feeding) {
            const Clock::time_point sent = Clock::now();
            QMetaObject::invokeMethod(
                qApp,
                [&gaps, sent] {
                    gaps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    QTimer::singleShot(50, qApp, action);
    QTimer::singleShot(duration, qApp, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    feeding = false;
    feeder.join();
    // What the feeder sent last still gets handled.
    QCoreApplication::processEvents();
    return gaps;
}

void printRow(const char* what, const char* how, std::vector<double> gaps) {
    std::sort(gaps.begin(), gaps.end());
    const double p99 = gaps.empty() ? 0 : gaps[static_cast<size_t>(0.99 * (gaps.size() - 1))];
    const double worst = gaps.empty() ? 0 : gaps.back();
    std::printf("| %-34s | %-6s | %6zu | %9.2f | %9.2f | %s |\n", what, how, gaps.size(), p99, worst,
                p99 <= 5 && worst <= 50 ? "met" : "missed");
    std::fflush(stdout);
}

// LibreOffice's UNO pipe with nobody answering behind it: connections are accepted, requests
// read, and nothing comes back.
class SilentPipe {
  public:
    explicit SilentPipe(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        acceptor_ = std::thread([this] {
            while (true) {
                const int peer = ::accept(fd_, nullptr, nullptr);
                if (peer < 0)
                    return;
                held_.push_back(peer);
            }
        });
    }
    ~SilentPipe() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        acceptor_.join();
        for (const int peer : held_)
            ::close(peer);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int fd_ = -1;
    std::thread acceptor_;
    std::vector<int> held_;
};

// PowerPoint's role as LibreOffice fills it, with LibreOffice stopped: it runs and is installed,
// and every question or command to it is sent down the pipe and given up after 1.5 s unanswered.
class StoppedImpress : public ScriptBridge {
  public:
    explicit StoppedImpress(std::string pipe) : pipe_(std::move(pipe)) {}
    bool installed() override { return true; }
    bool running() override { return true; }
    SLScriptAnswer get(const SLScriptReference&) override { return ask(); }
    SLScriptAnswer exists(const SLScriptReference&) override { return ask(); }
    SLScriptAnswer perform(const SLScriptCommand&) override { return ask(); }

  private:
    SLScriptAnswer ask() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", pipe_.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::write(fd, "?", 1) == 1) {
            pollfd answer{fd, POLLIN, 0};
            ::poll(&answer, 1, 1500);
        }
        ::close(fd);
        return SLScriptAnswer::failure("LibreOffice did not answer");
    }
    std::string pipe_;
};

void libreOfficeStopped(const QTemporaryDir& folder) {
    SilentPipe pipe(folder.filePath("uno-pipe"));
    auto desktop = std::make_shared<SLScriptDesktop>();
    desktop->add({"Microsoft PowerPoint"}, {"com.microsoft.Powerpoint"},
                 std::make_shared<StoppedImpress>(pipe.path()));
    desktop->add({"Finder"}, {"com.apple.finder"}, std::make_shared<SLFinderBridge>(*desktop));
    const SLScriptRunner runner(desktop, {[](double) {}, nullptr});
    const SLScopedScriptRunner installed(runner);
    using Helper = SLAppleScriptHelper;
    // Before: the slide-show press asked and acted where it stood.
    printRow("(a) LibreOffice stops answering", "before",
             stallWhile(
                 [] {
                     if (Helper::isKeynoteOpen())
                         return;
                     if (Helper::isPPTOpen())
                         Helper::runProcess(Helper::isPPTPlay() ? Helper::pptStop() : Helper::pptPlay(),
                                            nullptr);
                 },
                 std::chrono::milliseconds(6000)));
    SLSlideShowFunction slideShow;
    printRow("(a) LibreOffice stops answering", "after",
             stallWhile([&] { slideShow.shortPress(); }, std::chrono::milliseconds(6000)));
    // The worker's jobs end before the pipe and the runner go.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
}

void openerStaysOpen(const QTemporaryDir& folder) {
    QFile opener(folder.filePath("xdg-open"));
    opener.open(QIODevice::WriteOnly);
    opener.write("#!/bin/sh\nsleep 6\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8() + ":" + path);
    const QString package = folder.filePath("update.deb");
    QFile(package).open(QIODevice::WriteOnly);
    // Before: the hand-over ran the opener through do shell script, which reads until it ends.
    printRow("(b) the package opener stays open", "before",
             stallWhile([&] { SLShellScript::run("xdg-open '" + package.toStdString() + "'"); },
                        std::chrono::milliseconds(7000)));
    printRow("(b) the package opener stays open", "after",
             stallWhile([&] { SLPackageLauncher::launchThePKGAtPath(package, nullptr); },
                        std::chrono::milliseconds(7000)));
    qputenv("PATH", path);
}

// Takes every call to the portal and answers none.
class SilentPortal : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

void portalNeverReplies() {
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon.waitForReadyRead(5000)) {
        std::printf("| (c) the portal never replies | no dbus-daemon: not measured |\n");
        return;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    SilentPortal portal;
    QThread portalThread;
    {
        QDBusConnection portalSide = QDBusConnection::connectToBus(address, "portal-side");
        portalSide.registerService("org.freedesktop.portal.Desktop");
        portalSide.registerVirtualObject("/org/freedesktop/portal/desktop", &portal,
                                         QDBusConnection::SubPath);
        portalThread.start();
        portal.moveToThread(&portalThread);
        QDBusConnection bus = QDBusConnection::connectToBus(address, "app-side");
        // Before: the presence check asked and waited up to 10 s.
        printRow("(c) the portal never replies", "before",
                 stallWhile(
                     [&] {
                         QDBusMessage ask = QDBusMessage::createMethodCall(
                             "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                             "org.freedesktop.DBus.Properties", "Get");
                         ask << QString("org.freedesktop.portal.Screenshot") << QString("version");
                         bus.call(ask, QDBus::Block, 10000);
                     },
                     std::chrono::milliseconds(11000)));
        std::unique_ptr<SLPortalScreenGrabber> grabber;
        printRow("(c) the portal never replies", "after",
                 stallWhile(
                     [&] {
                         grabber = SLPortalScreenGrabber::create(
                             bus, [] { return std::vector{QRect(0, 0, 800, 600)}; });
                         grabber->grab(QRect(0, 0, 10, 10), [](QImage) {});
                     },
                     std::chrono::milliseconds(11000)));
        grabber.reset();
    }
    portalThread.quit();
    portalThread.wait();
    QDBusConnection::disconnectFromBus("portal-side");
    QDBusConnection::disconnectFromBus("app-side");
    daemon.kill();
    daemon.waitForFinished(3000);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    std::printf("| while | way | events | p99 (ms) | worst (ms) | goal |\n");
    std::printf("|---|---|---|---|---|---|\n");
    libreOfficeStopped(folder);
    openerStaysOpen(folder);
    portalNeverReplies();
    return 0;
}
