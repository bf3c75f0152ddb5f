#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include "log/UTLog.h"
#include "platform/core/SLEvdevKeys.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <linux/input-event-codes.h>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kScreenCastService = QStringLiteral("org.gnome.Mutter.ScreenCast");
const QString kSession = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
const QString kScreenCastSession = QStringLiteral("org.gnome.Mutter.ScreenCast.Session");

QString errorOf(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

QString pathOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qvariant_cast<QDBusObjectPath>(reply.arguments().front()).path();
}

} // namespace

std::unique_ptr<SLGnomeRemoteDesktop> SLGnomeRemoteDesktop::create(QDBusConnection bus, Monitors monitors) {
    if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(kService))
        return nullptr;
    return std::unique_ptr<SLGnomeRemoteDesktop>(
        new SLGnomeRemoteDesktop(std::move(bus), std::move(monitors)));
}

SLGnomeRemoteDesktop::SLGnomeRemoteDesktop(QDBusConnection bus, Monitors monitors)
    : bus_(std::move(bus)), monitors_(std::move(monitors)) {}

SLGnomeRemoteDesktop::~SLGnomeRemoteDesktop() {
    close();
}

std::optional<SLGnomeRemoteDesktop::Motion> SLGnomeRemoteDesktop::motion() const {
    if (!isOpen())
        return std::nullopt;
    return stream_.isEmpty() ? Motion::Relative : Motion::Absolute;
}

QDBusMessage SLGnomeRemoteDesktop::sessionCall(const QString& path, const QString& interface,
                                               const QString& method, const QVariantList& arguments) const {
    const QString service = interface.startsWith(kScreenCastService) ? kScreenCastService : kService;
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message, QDBus::Block, 5000);
}

void SLGnomeRemoteDesktop::open() {
    // The cursor's session: it lives until close(), whatever keys were typed.
    forKeys_ = false;
    if (keyLinger_ != 0)
        SLMainScheduler().cancel(std::exchange(keyLinger_, 0));
    if (isOpen())
        return;
    if (start(true) || start(false)) {
        UTLogDebug("GNOME remote desktop session open (%@ motion)",
                   stream_.isEmpty() ? std::string("relative") : std::string("absolute"));
        return;
    }
}

bool SLGnomeRemoteDesktop::start(bool withStream) {
    const QDBusMessage created =
        bus_.call(QDBusMessage::createMethodCall(kService, "/org/gnome/Mutter/RemoteDesktop", kService,
                                                 "CreateSession"),
                  QDBus::Block, 5000);
    const QString session = pathOf(created);
    if (session.isEmpty()) {
        if (!refusalLogged_)
            UTLogAlert(
                "GNOME refused a remote desktop session: the cursor and keys cannot be controlled (%@)",
                errorOf(created).toStdString());
        refusalLogged_ = true;
        return false;
    }
    std::vector<QRect> monitors = monitors_ ? monitors_() : std::vector<QRect>{};
    QRect layout;
    for (const QRect& monitor : monitors)
        layout |= monitor;
    QString screenCast;
    QString stream;
    if (withStream && !layout.isEmpty()) {
        const QDBusMessage id =
            sessionCall(session, "org.freedesktop.DBus.Properties", "Get", {kSession, "SessionId"});
        const QString sessionId = id.arguments().value(0).value<QDBusVariant>().variant().toString();
        const QVariantMap properties{{"remote-desktop-session-id", sessionId}};
        screenCast = pathOf(
            bus_.call(QDBusMessage::createMethodCall(kScreenCastService, "/org/gnome/Mutter/ScreenCast",
                                                     kScreenCastService, "CreateSession")
                          << properties,
                      QDBus::Block, 5000));
        if (!screenCast.isEmpty())
            stream =
                pathOf(sessionCall(screenCast, kScreenCastSession, "RecordArea",
                                   {layout.x(), layout.y(), layout.width(), layout.height(), QVariantMap()}));
        if (stream.isEmpty()) {
            sessionCall(session, kSession, "Stop");
            return false;
        }
    }
    // Starting the remote desktop session starts its screen cast; without PipeWire that fails.
    const QDBusMessage started = sessionCall(session, kSession, "Start");
    if (started.type() != QDBusMessage::ReplyMessage) {
        UTLogDebug("GNOME remote desktop session did not start%@: %@",
                   withStream ? std::string(" with a screen cast") : std::string(),
                   errorOf(started).toStdString());
        sessionCall(session, kSession, "Stop");
        return false;
    }
    session_ = session;
    screenCast_ = screenCast;
    stream_ = stream;
    area_ = layout;
    const bool homes = stream.isEmpty() ? relative_.start(monitors) : true;
    pressed_ = false;
    if (!homes && !monitors.empty())
        UTLogAlert("GNOME moves the cursor here only relatively, and no corner of this monitor layout can be "
                   "reached from every monitor: the cursor may land off its place");
    return true;
}

void SLGnomeRemoteDesktop::close() {
    if (!isOpen())
        return;
    if (pressed_)
        notify("NotifyPointerButton", {int(BTN_LEFT), false});
    // Stopping the remote desktop session ends its screen cast too.
    QDBusMessage stop = QDBusMessage::createMethodCall(kService, session_, kSession, "Stop");
    bus_.send(stop);
    forget();
}

void SLGnomeRemoteDesktop::forget() {
    session_.clear();
    screenCast_.clear();
    stream_.clear();
    relative_.forget();
    pressed_ = false;
    forKeys_ = false;
    if (keyLinger_ != 0)
        SLMainScheduler().cancel(std::exchange(keyLinger_, 0));
}

void SLGnomeRemoteDesktop::notify(const QString& method, const QVariantList& arguments, bool watched) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, session_, kSession, method);
    message.setArguments(arguments);
    if (!watched) {
        bus_.send(message);
        return;
    }
    // The user may stop the session from GNOME's panel: the next call finds it gone.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, 5000));
    const QString session = session_;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [this, watcher, session] {
        watcher->deleteLater();
        if (!watcher->isError() || session != session_)
            return;
        UTLogAlert(
            "GNOME's remote desktop session ended (%@): the cursor is no longer moved until it is taken "
            "again",
            watcher->error().message().toStdString());
        forget();
    });
}

void SLGnomeRemoteDesktop::moveTo(QPointF position) {
    if (!stream_.isEmpty()) {
        const QPointF inArea = position - QPointF(area_.topLeft());
        notify("NotifyPointerMotionAbsolute", {stream_, inArea.x(), inArea.y()});
        return;
    }
    for (const QPointF move : relative_.movesTo(position))
        notify("NotifyPointerMotionRelative", {move.x(), move.y()});
}

void SLGnomeRemoteDesktop::warp(QPointF position) {
    if (!isOpen())
        open();
    if (isOpen())
        moveTo(position);
}

void SLGnomeRemoteDesktop::post(const SLMouseEvent& event) {
    if (!isOpen())
        open();
    if (!isOpen())
        return;
    // A press comes from a known place: the user's own mouse may have moved the pointer since.
    if (event.type == SLMouseEvent::LeftMouseDown && stream_.isEmpty() && !pressed_)
        relative_.forget();
    moveTo(event.position);
    // Mutter counts double clicks itself, as it does for a mouse.
    if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp) {
        pressed_ = event.type == SLMouseEvent::LeftMouseDown;
        notify("NotifyPointerButton", {int(BTN_LEFT), pressed_}, true);
    }
}

bool SLGnomeRemoteDesktop::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke) {
        UTLogAlert("No key \"%@\" on a US keyboard: it is not typed", key);
        return false;
    }
    if (!isOpen()) {
        open();
        forKeys_ = isOpen();
    }
    if (!isOpen())
        return false;
    for (const uint16_t code : stroke->codes)
        notify("NotifyKeyboardKeycode", {uint(code), true});
    for (auto code = stroke->codes.rbegin(); code != stroke->codes.rend(); ++code)
        notify("NotifyKeyboardKeycode", {uint(*code), false}, code + 1 == stroke->codes.rend());
    if (forKeys_) {
        if (keyLinger_ != 0)
            SLMainScheduler().cancel(keyLinger_);
        keyLinger_ = SLMainScheduler().after(kKeySessionLinger, [this] {
            keyLinger_ = 0;
            close();
        });
    }
    return true;
}
