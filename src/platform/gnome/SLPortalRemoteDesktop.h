#pragma once

#include "platform/core/CursorInjector.h"
#include "platform/core/KeyInjector.h"
#include "platform/gnome/SLRelativePointer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class SLPortalRequests;

// The cursor and keys through the desktop portal's remote desktop (org.freedesktop.portal.
// RemoteDesktop): the standard door of a GNOME session, used where Mutter's own interface is not
// offered. The portal asks the user in a dialog for every session, so a session takes a while
// to start: events meanwhile wait for it, in order, and are dropped when the user says no.
//
// The cursor's session opens when the cursor is taken (open) and closes when it is released
// (close). A key with no session open opens one that stays, so that typing does not ask again;
// once a key went through a session, releasing the cursor leaves it open. The cursor and the keys
// share one remote desktop per bus (shared), so the user is asked once for both.
// Once the user said no (or ended a session), the cursor's moves do not ask again until the
// cursor is taken again: a dialog on every motion would leave the user no way out.
// The pointer moves relatively (absolute positions would need a screen cast, another dialog),
// from a known corner as with Mutter (SLRelativePointer). Whether the portal is there at all is
// asked once, without waiting: a session asked for meanwhile starts with the answer, and where the
// portal is missing, events are dropped after one logged line. Main thread.
class SLPortalRemoteDesktop : public CursorInjector, public KeyInjector {
  public:
    // The monitors in layout pixels, asked when a session opens.
    using Monitors = std::function<std::vector<QRect>()>;
    enum class State { Closed, Opening, Open };
    enum class Presence { Asking, Offered, Missing };

    // Null when the bus is not connected.
    static std::unique_ptr<SLPortalRemoteDesktop> create(QDBusConnection bus, Monitors monitors);
    // The remote desktop of this bus that the cursor and the keys share, made on the first ask;
    // null as create. Monitors, when given, are the ones used from the next cursor on (a remote
    // desktop made for the keys has none).
    static std::shared_ptr<SLPortalRemoteDesktop> shared(QDBusConnection bus, Monitors monitors);
    ~SLPortalRemoteDesktop() override;
    SLPortalRemoteDesktop(const SLPortalRemoteDesktop&) = delete;
    SLPortalRemoteDesktop& operator=(const SLPortalRemoteDesktop&) = delete;

    void open() override;
    void close() override;
    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

    State state() const { return state_; }
    Presence presence() const { return presence_; }

  private:
    SLPortalRemoteDesktop(QDBusConnection bus, Monitors monitors);
    // The steps of a session's start, each answered through the portal.
    void selectDevices(const QString& session);
    void start(const QString& session);
    void begin();
    void createSession();
    void probed(bool offered);
    void refused(uint code, const char* step);
    // Runs event now in an open session, after the start of one that is opening; with asks, a
    // closed session is opened first, else the event is dropped. The cursor's events are told
    // apart: releasing the cursor drops those still waiting.
    void whenOpen(std::function<void()> event, bool asks, bool cursor);
    void moveTo(QPointF position);
    // One event for the session. A failure (the user ended the session) forgets it.
    void notify(const QString& method, const QVariantList& arguments);
    // Calls go one at a time, each after the answer to the one before: the portal answers each
    // call in a thread of its own, so calls sent together may reach the desktop in another order
    // (measured on GNOME 43: a homing's pushes and steps swapped, the pointer ending elsewhere).
    void send(QDBusMessage message);
    void sendNext();
    void forget();

    QDBusConnection bus_;
    std::unique_ptr<SLPortalRequests> requests_;
    Monitors monitors_;
    State state_ = State::Closed;
    Presence presence_ = Presence::Asking;
    // The session's object path while one is open or starting; counts tell a late answer apart.
    QString session_;
    unsigned sessions_ = 0;
    SLRelativePointer relative_;
    struct Waiting {
        std::function<void()> event;
        bool cursor;
    };
    std::vector<Waiting> waiting_;
    // A key went through this session: it stays when the cursor is released.
    bool keysHold_ = false;
    bool pressed_ = false;
    struct Outgoing {
        QDBusMessage message;
        QString session;
    };
    std::deque<Outgoing> outbox_;
    bool sending_ = false;
    // Owns the calls in flight: they end with this.
    QObject calls_;
    bool refusalLogged_ = false;
    // The user said no or ended a session: the cursor waits for the next open.
    bool declined_ = false;
};

// The cursor of a shared portal remote desktop.
class SLPortalCursor : public CursorInjector {
  public:
    explicit SLPortalCursor(std::shared_ptr<SLPortalRemoteDesktop> desktop) : desktop_(std::move(desktop)) {}
    void open() override { desktop_->open(); }
    void close() override { desktop_->close(); }
    void warp(QPointF position) override { desktop_->warp(position); }
    void post(const SLMouseEvent& event) override { desktop_->post(event); }

  private:
    std::shared_ptr<SLPortalRemoteDesktop> desktop_;
};

// The keys of a shared portal remote desktop.
class SLPortalKeys : public KeyInjector {
  public:
    explicit SLPortalKeys(std::shared_ptr<SLPortalRemoteDesktop> desktop) : desktop_(std::move(desktop)) {}
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override {
        return desktop_->sendKey(key, modifiers);
    }

  private:
    std::shared_ptr<SLPortalRemoteDesktop> desktop_;
};
