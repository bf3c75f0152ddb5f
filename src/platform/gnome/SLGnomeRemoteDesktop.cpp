#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include "log/UTLog.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SLEvdevKeys.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <linux/input-event-codes.h>

#include <thread>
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

namespace {

// The calls of a session's start, each waited for up to 5 s: on the start's own thread only.
class SessionStart {
  public:
    explicit SessionStart(QDBusConnection bus) : bus_(std::move(bus)) {}

    // A session, with a stream over the layout when withStream; nothing (and nothing left open)
    // when Mutter refused, with the reason in result.error.
    bool run(bool withStream, const QRect& layout, SLGnomeRemoteDesktop::Started& result) {
        const QDBusMessage created =
            bus_.call(QDBusMessage::createMethodCall(kService, "/org/gnome/Mutter/RemoteDesktop", kService,
                                                     "CreateSession"),
                      QDBus::Block, 5000);
        const QString session = pathOf(created);
        if (session.isEmpty()) {
            result.error = errorOf(created);
            return false;
        }
        QString screenCast;
        QString stream;
        if (withStream && !layout.isEmpty()) {
            const QDBusMessage id =
                call(session, "org.freedesktop.DBus.Properties", "Get", {kSession, "SessionId"});
            const QString sessionId = id.arguments().value(0).value<QDBusVariant>().variant().toString();
            const QVariantMap properties{{"remote-desktop-session-id", sessionId}};
            screenCast = pathOf(
                bus_.call(QDBusMessage::createMethodCall(kScreenCastService, "/org/gnome/Mutter/ScreenCast",
                                                         kScreenCastService, "CreateSession")
                              << properties,
                          QDBus::Block, 5000));
            if (!screenCast.isEmpty())
                stream =
                    pathOf(call(screenCast, kScreenCastSession, "RecordArea",
                                {layout.x(), layout.y(), layout.width(), layout.height(), QVariantMap()}));
            if (stream.isEmpty()) {
                call(session, kSession, "Stop");
                result.error = QStringLiteral("no screen cast stream");
                return false;
            }
        }
        // Starting the remote desktop session starts its screen cast; without PipeWire that fails.
        const QDBusMessage started = call(session, kSession, "Start");
        if (started.type() != QDBusMessage::ReplyMessage) {
            UTLogDebug("GNOME remote desktop session did not start%@: %@",
                       withStream ? std::string(" with a screen cast") : std::string(),
                       errorOf(started).toStdString());
            call(session, kSession, "Stop");
            result.error = errorOf(started);
            return false;
        }
        result = {session, screenCast, stream, layout, {}};
        return true;
    }

  private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        const QString service = interface.startsWith(kScreenCastService) ? kScreenCastService : kService;
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return bus_.call(message, QDBus::Block, 5000);
    }

    QDBusConnection bus_;
};

} // namespace

void SLGnomeRemoteDesktop::open() {
    // The cursor's session: it lives until close(), whatever keys were typed.
    forKeys_ = false;
    if (keyLinger_ != 0)
        SLMainScheduler().cancel(std::exchange(keyLinger_, 0));
    begin();
}

void SLGnomeRemoteDesktop::begin() {
    if (isOpen() || isOpening())
        return;
    const unsigned attempt = opening_ = ++attempts_;
    std::vector<QRect> monitors = monitors_ ? monitors_() : std::vector<QRect>{};
    QRect layout;
    for (const QRect& monitor : monitors)
        layout |= monitor;
    std::thread([bus = bus_, layout, monitors = std::move(monitors), attempt,
                 weak = std::weak_ptr<int>(alive_), this]() mutable {
        Started result;
        SessionStart start(bus);
        if (!start.run(true, layout, result))
            start.run(false, layout, result);
        SLDispatchMain([bus, weak, this, attempt, result, monitors = std::move(monitors)] {
            if (weak.lock()) {
                started(attempt, result, monitors);
                return;
            }
            // Nobody is left to use it.
            if (!result.session.isEmpty())
                QDBusConnection(bus).send(
                    QDBusMessage::createMethodCall(kService, result.session, kSession, "Stop"));
        });
    }).detach();
}

void SLGnomeRemoteDesktop::started(unsigned attempt, const Started& result,
                                   const std::vector<QRect>& monitors) {
    if (attempt != opening_) {
        // Given up while it started (closed): not left open.
        if (!result.session.isEmpty())
            bus_.send(QDBusMessage::createMethodCall(kService, result.session, kSession, "Stop"));
        return;
    }
    opening_ = 0;
    if (result.session.isEmpty()) {
        if (!refusalLogged_)
            UTLogAlert(
                "GNOME refused a remote desktop session: the cursor and keys cannot be controlled (%@)",
                result.error.toStdString());
        refusalLogged_ = true;
        waiting_.clear();
        forKeys_ = false;
        return;
    }
    session_ = result.session;
    screenCast_ = result.screenCast;
    stream_ = result.stream;
    area_ = result.area;
    const bool homes = stream_.isEmpty() ? relative_.start(monitors) : true;
    pressed_ = false;
    if (!homes && !monitors.empty())
        UTLogAlert("GNOME moves the cursor here only relatively, and no corner of this monitor layout can be "
                   "reached from every monitor: the cursor may land off its place");
    UTLogDebug("GNOME remote desktop session open (%@ motion)",
               stream_.isEmpty() ? std::string("relative") : std::string("absolute"));
    for (const std::function<void()>& event : std::exchange(waiting_, {}))
        event();
}

void SLGnomeRemoteDesktop::whenOpen(std::function<void()> event) {
    if (isOpen())
        event();
    else if (isOpening())
        waiting_.push_back(std::move(event));
}

void SLGnomeRemoteDesktop::close() {
    if (isOpening()) {
        // The start under way is stopped when it comes; what waited for it goes.
        opening_ = 0;
        waiting_.clear();
        forKeys_ = false;
        return;
    }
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
    whenOpen([this, position] { moveTo(position); });
}

void SLGnomeRemoteDesktop::post(const SLMouseEvent& event) {
    if (!isOpen())
        open();
    whenOpen([this, event] {
        // A press comes from a known place: the user's own mouse may have moved the pointer since.
        if (event.type == SLMouseEvent::LeftMouseDown && stream_.isEmpty() && !pressed_)
            relative_.forget();
        moveTo(event.position);
        // Mutter counts double clicks itself, as it does for a mouse.
        if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp) {
            pressed_ = event.type == SLMouseEvent::LeftMouseDown;
            notify("NotifyPointerButton", {int(BTN_LEFT), pressed_}, true);
        }
    });
}

bool SLGnomeRemoteDesktop::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke) {
        UTLogAlert("No key \"%@\" on a US keyboard: it is not typed", key);
        return false;
    }
    if (!isOpen() && !isOpening()) {
        begin();
        forKeys_ = true;
    }
    if (!isOpen() && !isOpening())
        return false;
    whenOpen([this, codes = stroke->codes] {
        for (const uint16_t code : codes)
            notify("NotifyKeyboardKeycode", {uint(code), true});
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            notify("NotifyKeyboardKeycode", {uint(*code), false}, code + 1 == codes.rend());
    });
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
