#include "platform/gnome/SLPortalRemoteDesktop.h"

#include "log/UTLog.h"
#include "platform/core/SLEvdevKeys.h"
#include "platform/gnome/SLPortalRequests.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <linux/input-event-codes.h>

#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
// The devices a session asks for: the keyboard and the pointer.
constexpr uint kKeyboardAndPointer = 1 | 2;

QDBusMessage portalCall(const QString& method) {
    return QDBusMessage::createMethodCall(kPortal, kPortalPath, kRemoteDesktop, method);
}

// What an ended remote desktop left to send (a held button's release, the session's end) goes
// one call after the answer to the one before, with nobody waiting; a portal that stopped
// answering is not asked again. (When the app ends first, the portal ends the session with our
// connection.)
void sendInTurn(QDBusConnection bus, std::shared_ptr<std::deque<QDBusMessage>> calls) {
    if (calls->empty())
        return;
    const QDBusMessage call = calls->front();
    calls->pop_front();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 1000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [bus, calls, watcher] {
        watcher->deleteLater();
        if (!watcher->isError())
            sendInTurn(bus, calls);
    });
}

} // namespace

std::unique_ptr<SLPortalRemoteDesktop> SLPortalRemoteDesktop::create(QDBusConnection bus, Monitors monitors) {
    if (!bus.isConnected())
        return nullptr;
    std::unique_ptr<SLPortalRemoteDesktop> desktop(new SLPortalRemoteDesktop(bus, std::move(monitors)));
    SLPortalRemoteDesktop* self = desktop.get();
    SLPortalRequests::probe(bus, kRemoteDesktop, "remote desktop", &self->calls_,
                            [self](bool offered) { self->probed(offered); });
    return desktop;
}

void SLPortalRemoteDesktop::probed(bool offered) {
    presence_ = offered ? Presence::Offered : Presence::Missing;
    if (state_ != State::Opening)
        return;
    if (offered) {
        createSession();
        return;
    }
    UTLogAlert("The desktop portal offers no remote desktop here: the cursor and keys are not controlled");
    refusalLogged_ = true;
    forget();
}

std::shared_ptr<SLPortalRemoteDesktop> SLPortalRemoteDesktop::shared(QDBusConnection bus, Monitors monitors) {
    static std::map<QString, std::weak_ptr<SLPortalRemoteDesktop>> made;
    std::shared_ptr<SLPortalRemoteDesktop> desktop = made[bus.name()].lock();
    if (!desktop) {
        desktop = create(bus, monitors);
        made[bus.name()] = desktop;
    } else if (monitors) {
        desktop->monitors_ = std::move(monitors);
    }
    return desktop;
}

SLPortalRemoteDesktop::SLPortalRemoteDesktop(QDBusConnection bus, Monitors monitors)
    : bus_(bus), requests_(std::make_unique<SLPortalRequests>(bus)), monitors_(std::move(monitors)) {}

SLPortalRemoteDesktop::~SLPortalRemoteDesktop() {
    keysHold_ = false;
    close();
    auto left = std::make_shared<std::deque<QDBusMessage>>();
    for (const Outgoing& call : std::exchange(outbox_, {}))
        left->push_back(call.message);
    // A call still in flight is not waited for.
    sendInTurn(bus_, std::move(left));
}

void SLPortalRemoteDesktop::open() {
    declined_ = false;
    // A session the keys kept: the cursor homes again, on the monitors as they are now.
    if (state_ == State::Open)
        relative_.start(monitors_ ? monitors_() : std::vector<QRect>{});
    begin();
}

void SLPortalRemoteDesktop::begin() {
    // Without a portal, nothing opens and what waits for it is dropped.
    if (state_ != State::Closed || presence_ == Presence::Missing)
        return;
    state_ = State::Opening;
    // Still asking whether the portal is there: the session starts with the answer.
    if (presence_ == Presence::Offered)
        createSession();
}

void SLPortalRemoteDesktop::createSession() {
    const unsigned attempt = ++sessions_;
    requests_->send(portalCall("CreateSession"), {{"session_handle_token", SLPortalRequests::uniqueToken()}},
                    [this, attempt](uint code, const QVariantMap& results) {
                        const QString session = results.value("session_handle").toString();
                        if (attempt != sessions_ || state_ != State::Opening) {
                            // Given up while it was made (the cursor released): not left open.
                            if (code == 0 && !session.isEmpty())
                                send(QDBusMessage::createMethodCall(
                                    kPortal, session, "org.freedesktop.portal.Session", "Close"));
                            return;
                        }
                        if (code != 0 || session.isEmpty())
                            return refused(code, "CreateSession");
                        session_ = session;
                        selectDevices(session);
                    });
}

void SLPortalRemoteDesktop::selectDevices(const QString& session) {
    QDBusMessage call = portalCall("SelectDevices");
    call << QVariant::fromValue(QDBusObjectPath(session));
    requests_->send(call, {{"types", kKeyboardAndPointer}}, [this, session](uint code, const QVariantMap&) {
        if (session != session_ || state_ != State::Opening)
            return;
        if (code != 0)
            return refused(code, "SelectDevices");
        start(session);
    });
}

void SLPortalRemoteDesktop::start(const QString& session) {
    QDBusMessage call = portalCall("Start");
    call << QVariant::fromValue(QDBusObjectPath(session)) << QString();
    // The user answers a dialog: no hurry.
    requests_->send(
        call, {},
        [this, session](uint code, const QVariantMap& results) {
            if (session != session_ || state_ != State::Opening)
                return;
            if (code != 0 || (results.value("devices").toUInt() & 2) == 0)
                return refused(code, "Start");
            state_ = State::Open;
            relative_.start(monitors_ ? monitors_() : std::vector<QRect>{});
            pressed_ = false;
            UTLogDebug("Desktop portal remote desktop session open");
            for (const Waiting& waiting : std::exchange(waiting_, {}))
                waiting.event();
        },
        10 * 60 * 1000);
}

void SLPortalRemoteDesktop::refused(uint code, const char* step) {
    if (!refusalLogged_)
        UTLogAlert(
            "The desktop portal's remote desktop was not allowed (%@ answered %d): the cursor and keys "
            "are not controlled until it is",
            step, static_cast<int>(code));
    refusalLogged_ = true;
    declined_ = true;
    keysHold_ = false;
    close();
}

void SLPortalRemoteDesktop::close() {
    if (state_ == State::Closed)
        return;
    if (state_ == State::Open && pressed_)
        notify("NotifyPointerButton", {int(BTN_LEFT), 0u});
    if (keysHold_) {
        // The keys keep the session: only the cursor lets go.
        pressed_ = false;
        relative_.forget();
        std::erase_if(waiting_, [](const Waiting& waiting) { return waiting.cursor; });
        return;
    }
    if (!session_.isEmpty())
        send(QDBusMessage::createMethodCall(kPortal, session_, "org.freedesktop.portal.Session", "Close"));
    forget();
}

void SLPortalRemoteDesktop::forget() {
    state_ = State::Closed;
    session_.clear();
    relative_.forget();
    waiting_.clear();
    pressed_ = false;
    keysHold_ = false;
}

void SLPortalRemoteDesktop::whenOpen(std::function<void()> event, bool asks, bool cursor) {
    if (state_ == State::Closed && asks)
        begin();
    if (state_ == State::Open)
        event();
    else if (state_ == State::Opening)
        waiting_.push_back({std::move(event), cursor});
}

void SLPortalRemoteDesktop::notify(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = portalCall(method);
    message.setArguments(QVariantList{QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap()} +
                         arguments);
    send(std::move(message));
}

void SLPortalRemoteDesktop::send(QDBusMessage message) {
    outbox_.push_back({std::move(message), session_});
    sendNext();
}

void SLPortalRemoteDesktop::sendNext() {
    if (sending_ || outbox_.empty())
        return;
    const Outgoing next = std::move(outbox_.front());
    outbox_.pop_front();
    sending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(next.message, 5000), &calls_);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, &calls_, [this, watcher, session = next.session] {
            watcher->deleteLater();
            sending_ = false;
            if (watcher->isError() && session == session_ && state_ == State::Open) {
                UTLogAlert("The desktop portal's remote desktop session ended (%@): the cursor "
                           "is no longer moved until it is taken again",
                           watcher->error().message().toStdString());
                declined_ = true;
                forget();
                std::erase_if(outbox_, [&](const Outgoing& call) { return call.session == session; });
            }
            sendNext();
        });
}

void SLPortalRemoteDesktop::moveTo(QPointF position) {
    for (const QPointF move : relative_.movesTo(position))
        notify("NotifyPointerMotion", {move.x(), move.y()});
}

void SLPortalRemoteDesktop::warp(QPointF position) {
    whenOpen([this, position] { moveTo(position); }, !declined_, true);
}

void SLPortalRemoteDesktop::post(const SLMouseEvent& event) {
    whenOpen(
        [this, event] {
            // A press comes from a known place: the user's own mouse may have moved the pointer since.
            if (event.type == SLMouseEvent::LeftMouseDown && !pressed_)
                relative_.forget();
            moveTo(event.position);
            if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp) {
                pressed_ = event.type == SLMouseEvent::LeftMouseDown;
                notify("NotifyPointerButton", {int(BTN_LEFT), pressed_ ? 1u : 0u});
            }
        },
        !declined_, true);
}

bool SLPortalRemoteDesktop::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke) {
        UTLogAlert("No key \"%@\" on a US keyboard: it is not typed", key);
        return false;
    }
    whenOpen(
        [this, codes = stroke->codes] {
            for (const uint16_t code : codes)
                notify("NotifyKeyboardKeycode", {int(code), 1u});
            for (auto code = codes.rbegin(); code != codes.rend(); ++code)
                notify("NotifyKeyboardKeycode", {int(*code), 0u});
        },
        true, false);
    keysHold_ = state_ != State::Closed;
    return keysHold_;
}
