#include "ui/SLSingleInstance.h"

#include "log/UTLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {
const QByteArray kReopen = "reopen\n";
const QByteArray kDone = "ok\n";
// Between two requests while the running instance is not listening yet.
constexpr int kAskAgainMs = 100;
} // namespace

QString SLSingleInstance::defaultSocketPath() {
    // One per desktop the user is logged in to: the runtime folder is the user's, not the session's.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    display.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString name = QStringLiteral("stagelume-instance") + display;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name;
    // A folder only this user may enter, so nobody else can stand in for the running instance.
    // One that somebody else made first (or a link in its place) is not used: a folder of this
    // run's own serves instead, and a second start will not find this one.
    const QString folder = QStringLiteral("/tmp/stagelume-%1").arg(::getuid());
    ::mkdir(folder.toLocal8Bit().constData(), 0700);
    struct stat st {};
    if (::lstat(folder.toLocal8Bit().constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
        return folder + QLatin1Char('/') + name;
    QByteArray own = QStringLiteral("/tmp/stagelume-%1-XXXXXX").arg(::getuid()).toLocal8Bit();
    if (::mkdtemp(own.data()) == nullptr) {
        UTLogAlert("%@ is not this user's own and no folder of our own can be made: no single instance",
                   folder);
        return {};
    }
    UTLogAlert("%@ belongs to another user or others may enter it: not used for the running instance's "
               "socket",
               folder);
    return QString::fromLocal8Bit(own) + QLatin1Char('/') + name;
}

SLSingleInstance::SLSingleInstance(QString socketPath) : socketPath_(std::move(socketPath)) {}

SLSingleInstance::~SLSingleInstance() {
    if (lock_ >= 0)
        ::close(lock_);
}

void SLSingleInstance::claim(int timeoutMs, std::function<void(Claim)> decided) {
    decided_ = std::move(decided);
    // No folder of our own for the socket (said in an Alert already): no guard, and no lock file
    // made in whatever folder the program was started from.
    if (socketPath_.isEmpty()) {
        decide(Claim::First);
        return;
    }
    // Not inherited: a program we start (the installer, LibreOffice) must not hold it after us.
    const QByteArray lockPath = (socketPath_ + QStringLiteral(".lock")).toLocal8Bit();
    lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) {
        UTLogAlert("Cannot open %@: the running instance is told by its socket alone",
                   QString::fromLocal8Bit(lockPath));
        unanswered_ = Claim::First;
    } else if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        decide(Claim::First);
        return;
    } else {
        ::close(std::exchange(lock_, -1));
    }
    QTimer::singleShot(timeoutMs, this, [this] { decide(unanswered_); });
    ask();
}

void SLSingleInstance::ask() {
    if (!decided_)
        return;
    auto* socket = new QLocalSocket(this);
    connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write(kReopen); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (socket->bytesAvailable() >= kDone.size() && socket->readAll().startsWith(kDone))
            decide(Claim::Reopened);
    });
    // Not there yet (no socket, refused), or gone before it answered: asked again.
    connect(socket, &QLocalSocket::errorOccurred, socket, [this, socket] {
        socket->disconnect();
        socket->deleteLater();
        QTimer::singleShot(kAskAgainMs, this, [this] { ask(); });
    });
    socket->connectToServer(socketPath_);
}

void SLSingleInstance::decide(Claim claim) {
    if (!decided_)
        return;
    const std::function<void(Claim)> decided = std::exchange(decided_, {});
    for (QLocalSocket* socket : findChildren<QLocalSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    decided(claim);
}

bool SLSingleInstance::listen(std::function<void()> reopen) {
    reopen_ = std::move(reopen);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // This process holds the lock: whatever is left there is a crashed run's socket.
        QLocalServer::removeServer(socketPath_);
        if (!server_->listen(socketPath_)) {
            UTLogAlert("Cannot listen on %@ (%@): a second start will not find this one", socketPath_,
                       server_->errorString());
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, [this] { answer(); });
    // The process ends without unwinding (the input threads are never joined), so the socket goes
    // when the loop does: a quit from the menu and SIGTERM alike leave nothing behind.
    if (QCoreApplication::instance() != nullptr)
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, server_, &QLocalServer::close);
    return true;
}

void SLSingleInstance::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kReopen && reopen_)
                reopen_();
            socket->write(kDone);
            socket->disconnectFromServer();
        });
    }
}
