#pragma once

#include "platform/core/CursorInjector.h"
#include "platform/core/KeyInjector.h"
#include "platform/core/Scheduler.h"
#include "platform/gnome/SLRelativePointer.h"

#include <QDBusConnection>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The cursor on GNOME (Wayland) through Mutter's remote desktop interface on the session bus: no
// dialog, but GNOME shows a panel indicator while a session lives, so one is opened when the
// cursor is taken (open) and closed when it is released (close); an event without an open session
// opens one.
//
// Absolute positions need a screen cast stream linked to the session (PipeWire): an area stream
// over the whole layout, positions given in it. Without PipeWire the pointer moves relatively
// (Mutter does not accelerate it), from a known place: at the session's start and before every
// press, it is pushed into a corner of the layout (SLPointerHoming), and every later position is a
// difference from the last one. Callers see absolute positions either way.
//
// Keys go as kernel key codes (a US layout's, SLEvdevKeyStrokeFor). A key with no session open
// opens one for keys alone, closed again kKeySessionLinger after the last key. Main thread.
class SLGnomeRemoteDesktop : public CursorInjector, public KeyInjector {
  public:
    static constexpr Scheduler::Duration kKeySessionLinger{5000};
    // The monitors in layout pixels, asked when a session opens (none for a key injector).
    using Monitors = std::function<std::vector<QRect>()>;
    enum class Motion { Absolute, Relative };

    // Null when nothing on this bus offers Mutter's remote desktop.
    static std::unique_ptr<SLGnomeRemoteDesktop> create(QDBusConnection bus, Monitors monitors);
    ~SLGnomeRemoteDesktop() override;
    SLGnomeRemoteDesktop(const SLGnomeRemoteDesktop&) = delete;
    SLGnomeRemoteDesktop& operator=(const SLGnomeRemoteDesktop&) = delete;

    void open() override;
    void close() override;
    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;
    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

    bool isOpen() const { return !session_.isEmpty(); }
    // How the open session moves the pointer; unset while none is open.
    std::optional<Motion> motion() const;

  private:
    SLGnomeRemoteDesktop(QDBusConnection bus, Monitors monitors);
    // A session, with a stream when withStream; false (and nothing left open) when Mutter refused.
    bool start(bool withStream);
    void moveTo(QPointF position);
    void forget();
    // Sends one call to the session and forgets it; with watched, a failure marks the session gone.
    void notify(const QString& method, const QVariantList& arguments, bool watched = false);
    QDBusMessage sessionCall(const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments = {}) const;

    QDBusConnection bus_;
    Monitors monitors_;
    // The remote desktop session's and the linked screen cast's object paths; empty when closed.
    QString session_;
    QString screenCast_;
    QString stream_;
    // The stream's area, in layout pixels.
    QRect area_;
    // Without a stream, the pointer moves relatively.
    SLRelativePointer relative_;
    bool pressed_ = false;
    bool refusalLogged_ = false;
    // Set while the open session was opened by a key, not by open().
    bool forKeys_ = false;
    Scheduler::TimerId keyLinger_ = 0;
};
