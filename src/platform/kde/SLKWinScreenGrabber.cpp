#include "platform/kde/SLKWinScreenGrabber.h"

#include "log/UTLog.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.kde.KWin.ScreenShot2");
const QString kPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
constexpr int kReplyTimeoutMs = 5000;

// One picture on its way: KWin's reply (size and format) and the bytes it writes into our pipe.
// The two arrive in either order; the picture is made when both are complete.
struct Transfer {
    SLKWinScreenGrabber::Done done;
    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray bytes;
    qsizetype limit = 0;
    std::optional<QVariantMap> reply;
    bool ended = false;
    bool finished = false;
    bool veiled = false;
};

void finish(const std::shared_ptr<Transfer>& transfer, const QImage& image) {
    if (transfer->finished)
        return;
    transfer->finished = true;
    if (transfer->notifier != nullptr) {
        transfer->notifier->setEnabled(false);
        transfer->notifier->deleteLater();
        transfer->notifier = nullptr;
    }
    ::close(transfer->readEnd);
    if (transfer->veiled)
        SLLayerShellOverlay::unveilAll();
    transfer->done(image);
}

// The picture KWin described, from the bytes it wrote; null when they do not fit the description.
QImage pictureFrom(const QVariantMap& reply, const QByteArray& bytes) {
    const int width = reply.value(QStringLiteral("width")).toInt();
    const int height = reply.value(QStringLiteral("height")).toInt();
    const uint format = reply.value(QStringLiteral("format")).toUInt();
    if (reply.value(QStringLiteral("type")).toString() != QLatin1String("raw") || width <= 0 || height <= 0 ||
        format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        return {};
    const auto imageFormat = static_cast<QImage::Format>(format);
    const qsizetype rowBytes = QImage(width, 1, imageFormat).bytesPerLine();
    const qsizetype stride = reply.value(QStringLiteral("stride"), rowBytes).toLongLong();
    if (stride < rowBytes || bytes.size() < stride * height)
        return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, stride, imageFormat)
        .copy();
}

void complete(const std::shared_ptr<Transfer>& transfer) {
    if (!transfer->reply || !transfer->ended)
        return;
    const QImage image = pictureFrom(*transfer->reply, transfer->bytes);
    if (image.isNull())
        UTLogWarn("KWin's screenshot does not match its description (%d bytes)",
                  static_cast<int>(transfer->bytes.size()));
    finish(transfer, image);
}

void readPipe(const std::shared_ptr<Transfer>& transfer) {
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(transfer->readEnd, chunk, sizeof chunk);
        if (count > 0) {
            transfer->bytes.append(chunk, count);
            if (transfer->bytes.size() > transfer->limit) {
                UTLogWarn("KWin's screenshot is larger than the area asked for: refused");
                finish(transfer, {});
                return;
            }
        } else if (count == 0) {
            transfer->ended = true;
            complete(transfer);
            return;
        } else if (errno != EINTR) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                UTLogWarn("Cannot read KWin's screenshot: %@", std::strerror(errno));
                finish(transfer, {});
            }
            return;
        }
    }
}

void takeReply(const std::shared_ptr<Transfer>& transfer, QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusPendingReply<QVariantMap> reply = *watcher;
    if (reply.isError()) {
        static bool refusalTold = false;
        if (reply.error().name() == QLatin1String("org.kde.KWin.ScreenShot2.Error.NoAuthorized")) {
            // Once: the user can mend it, and every magnifier would say it again.
            if (!std::exchange(refusalTold, true))
                UTLogAlert("KWin refuses Stagelume's screenshots: start Stagelume from its installed desktop "
                           "entry, which asks KWin for them (see the README's Wayland section)");
        } else
            UTLogWarn("KWin took no screenshot: %@", reply.error().message());
        finish(transfer, {});
        return;
    }
    transfer->reply = reply.value();
    complete(transfer);
}

} // namespace

bool SLKWinScreenGrabber::available() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(kService).value();
}

void SLKWinScreenGrabber::grab(const QRect& area, Done done) {
    int fds[2];
    if (area.isEmpty() || ::pipe2(fds, O_CLOEXEC) != 0) {
        done({});
        return;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    auto transfer = std::make_shared<Transfer>();
    transfer->done = std::move(done);
    transfer->readEnd = fds[0];
    if (overlays_ != nullptr) {
        transfer->veiled = true;
        // KWin takes the picture at its next paint: it must have our veiled surfaces by then.
        if (SLLayerShellOverlay::veilAll())
            overlays_->roundtrip();
    }
    // Four bytes a pixel, at up to four times the area's size in each direction (a scaled output).
    transfer->limit = qsizetype(area.width()) * area.height() * 4 * 16;

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("CaptureArea"));
    call << area.x() << area.y() << uint(area.width()) << uint(area.height())
         << QVariantMap{{QStringLiteral("include-cursor"), false},
                        {QStringLiteral("native-resolution"), false}}
         << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
    // The message holds its own copy of the write end: KWin's closing it ends the picture.
    ::close(fds[1]);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kReplyTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [transfer](QDBusPendingCallWatcher* w) { takeReply(transfer, w); });
    transfer->notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read);
    QObject::connect(transfer->notifier, &QSocketNotifier::activated, [transfer] { readPipe(transfer); });
}
