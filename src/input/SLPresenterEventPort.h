#pragma once

#include "input/SLZodivozuzEvent.h"

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Where presenter events cross from the input threads to the main thread: each event is posted
// to the main thread's event queue, so it keeps its place among other main-queue work. While the
// main thread is busy (a frame, a window), movements that wait one after the other with the same
// buttons and state become one movement of their sum, so the pointer catches up at once instead of
// replaying each step; everything else keeps its order and is never merged. The handing-over goes
// through a mutex, so the crossing is visible to ThreadSanitizer (Qt's own atomics are not).
// Created and destroyed on the main thread; post() from any thread.
class SLPresenterEventPort final : public QObject {
  public:
    using Delivery = std::function<void(const SLZodivozuzEvent&)>;

    explicit SLPresenterEventPort(Delivery deliver);

    void post(const SLZodivozuzEvent& event);
    // Whether b may be added to a, which waits just before it: both movements, the rest alike.
    static bool coalesces(const SLZodivozuzEvent& a, const SLZodivozuzEvent& b);

  protected:
    bool event(QEvent* event) override;

  private:
    Delivery deliver_;
    std::mutex handOver_;
    // Posted and not yet delivered, oldest first; one queued Qt event for each.
    std::deque<SLZodivozuzEvent> waiting_;
};
