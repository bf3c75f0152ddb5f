#include "platform/gnome/SLPortalRequests.h"

#include "log/UTLog.h"
#include "platform/gnome/SLPortalResponse.h"

#include <QDBusPendingCallWatcher>
#include <QPointer>

#include <algorithm>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

void SLPortalRequests::probe(const QDBusConnection& bus, const QString& interface, const char* what,
                             QObject* context, std::function<void(bool offered)> answered) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kPortal, QStringLiteral("/org/freedesktop/portal/desktop"), "org.freedesktop.DBus.Properties", "Get");
    ask << interface << QStringLiteral("version");
    // A portal the bus starts on demand may take seconds: the answer comes as an event.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection(bus).asyncCall(ask, 10000), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, what = QString::fromLatin1(what), answered = std::move(answered)] {
                         watcher->deleteLater();
                         if (watcher->isError())
                             UTLogWarn("The desktop portal's %@ is not there: %@", what,
                                       watcher->error().message());
                         answered(!watcher->isError());
                     });
}

QString SLPortalRequests::uniqueToken() {
    static unsigned tokens = 0;
    return QStringLiteral("stagelume%1").arg(++tokens);
}

SLPortalRequests::SLPortalRequests(QDBusConnection bus) : bus_(std::move(bus)) {}

SLPortalRequests::~SLPortalRequests() = default;

void SLPortalRequests::send(QDBusMessage call, QVariantMap options, Handler handler, int timeoutMs) {
    const QString token = uniqueToken();
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    SLPortalResponse* receiver = pending_.emplace_back(std::make_unique<SLPortalResponse>()).get();
    receiver->setHandler([this, receiver, request, handler](uint code, const QVariantMap& results) {
        bus_.disconnect(kPortal, request, kRequest, "Response", receiver, SLOT(Response(uint, QVariantMap)));
        release(receiver);
        handler(code, results);
    });
    if (!bus_.connect(kPortal, request, kRequest, "Response", receiver, SLOT(Response(uint, QVariantMap)))) {
        UTLogWarn("Cannot follow the portal's answer: %@", bus_.lastError().message());
        receiver->Response(2, {});
        return;
    }
    options.insert(QStringLiteral("handle_token"), token);
    call << options;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs));
    // A refused call sends no Response: its error is the answer.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, guard = QPointer(receiver)] {
        watcher->deleteLater();
        if (!watcher->isError() || !guard)
            return;
        UTLogWarn("The desktop portal refused a call: %@", watcher->error().message());
        guard->Response(2, {});
    });
}

void SLPortalRequests::release(SLPortalResponse* receiver) {
    // Let go once its slot has returned.
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [receiver](const auto& pending) { return pending.get() == receiver; });
    if (found != pending_.end()) {
        found->release()->deleteLater();
        pending_.erase(found);
    }
}
