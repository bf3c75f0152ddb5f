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
// opens one for keys alone, closed again kKeySessionLinger after the last key.
//
// A session's start is a chain of calls Mutter may take seconds to answer: it runs on a thread of
// its own, and events meanwhile wait for it, in order; they are dropped when Mutter refuses.
// Main thread.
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
    // A session's start is under way.
    bool isOpening() const { return opening_ != 0; }
    // How the open session moves the pointer; unset while none is open.
    std::optional<Motion> motion() const;

    // What a session's start made; an empty session when Mutter refused (error says why).
    struct Started {
        QString session, screenCast, stream;
        QRect area;
        QString error;
    };

  private:
    SLGnomeRemoteDesktop(QDBusConnection bus, Monitors monitors);
    // Starts a session off the main thread; started() takes the answer.
    void begin();
    void started(unsigned attempt, const Started& result, const std::vector<QRect>& monitors);
    // Runs event now in an open session, after the start of one under way, or drops it.
    void whenOpen(std::function<void()> event);
    void moveTo(QPointF position);
    void forget();
    // Sends one call to the session and forgets it; with watched, a failure marks the session gone.
    void notify(const QString& method, const QVariantList& arguments, bool watched = false);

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
    // The start under way (0: none); counts tell a start given up from the one waited for.
    unsigned opening_ = 0;
    unsigned attempts_ = 0;
    std::vector<std::function<void()>> waiting_;
    // A start's answer finds this gone when it is.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
