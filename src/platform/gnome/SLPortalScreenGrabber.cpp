#include "platform/gnome/SLPortalScreenGrabber.h"

#include "log/UTLog.h"
#include "platform/gnome/SLPortalResponse.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace

std::unique_ptr<SLPortalScreenGrabber> SLPortalScreenGrabber::create(QDBusConnection bus, Monitors monitors) {
    // Asking for the interface's version starts the portal when the bus starts it on demand.
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, "org.freedesktop.DBus.Properties", "Get");
    ask << kScreenshot << QStringLiteral("version");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // The caller tells the user; the bus's own words stay in the log.
        UTLogWarn("The desktop portal's Screenshot is not there: %@", reply.errorMessage());
        return nullptr;
    }
    return std::unique_ptr<SLPortalScreenGrabber>(
        new SLPortalScreenGrabber(std::move(bus), std::move(monitors)));
}

SLPortalScreenGrabber::SLPortalScreenGrabber(QDBusConnection bus, Monitors monitors)
    : bus_(std::move(bus)), monitors_(std::move(monitors)) {}

SLPortalScreenGrabber::~SLPortalScreenGrabber() = default;

void SLPortalScreenGrabber::grab(const QRect& area, Done done) {
    // The request's object path is known before the call, so its answer cannot come unheard.
    const QString token = QStringLiteral("stagelume%1").arg(++requests_);
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    SLPortalResponse* receiver = pending_.emplace_back(std::make_unique<SLPortalResponse>()).get();
    receiver->setHandler([this, receiver, request, area, done](uint code, const QVariantMap& results) {
        bus_.disconnect(kPortal, request, "org.freedesktop.portal.Request", "Response", receiver,
                        SLOT(Response(uint, QVariantMap)));
        answered(code, results, area, done);
        // Let go once its slot has returned.
        const auto found = std::find_if(pending_.begin(), pending_.end(), [receiver](const auto& pending) {
            return pending.get() == receiver;
        });
        if (found != pending_.end()) {
            found->release()->deleteLater();
            pending_.erase(found);
        }
    });
    if (!bus_.connect(kPortal, request, "org.freedesktop.portal.Request", "Response", receiver,
                      SLOT(Response(uint, QVariantMap)))) {
        UTLogWarn("Cannot follow the portal's answer: %@", bus_.lastError().message());
        receiver->Response(2, {});
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kScreenshot, "Screenshot");
    call << QString() << QVariantMap{{"handle_token", token}, {"interactive", false}, {"modal", false}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 30000));
    // A refused call sends no Response: its error is the answer.
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, [this, watcher, guard = QPointer(receiver)] {
            watcher->deleteLater();
            if (!watcher->isError() || !guard)
                return;
            if (!refusalLogged_)
                UTLogAlert("The desktop portal refused a screenshot: %@", watcher->error().message());
            refusalLogged_ = true;
            guard->Response(2, {});
        });
}

void SLPortalScreenGrabber::answered(uint code, const QVariantMap& results, const QRect& area,
                                     const Done& done) {
    const QString file = QUrl(results.value("uri").toString()).toLocalFile();
    if (code != 0 || file.isEmpty()) {
        if (!refusalLogged_)
            UTLogAlert("The desktop portal gave no screenshot (answer %d): the magnifier shows nothing until "
                       "GNOME lets Stagelume take screenshots",
                       static_cast<int>(code));
        refusalLogged_ = true;
        done(QImage());
        return;
    }
    const QImage whole(file);
    QFile::remove(file);
    // The picture spans the layout, in the monitors' pixels (more of them on a scaled monitor).
    QRect layout;
    for (const QRect& monitor : monitors_ ? monitors_() : std::vector<QRect>{})
        layout |= monitor;
    if (whole.isNull() || layout.isEmpty()) {
        done(QImage());
        return;
    }
    const double ratio = double(whole.width()) / layout.width();
    const QRectF inPicture(QPointF(area.topLeft() - layout.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    done(whole.copy(inPicture.toAlignedRect()));
}
