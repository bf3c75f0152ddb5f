#pragma once

#include "input/SLZodivozuzEvent.h"

#include <QObject>

#include <functional>
#include <mutex>

// Where presenter events cross from the input threads to the main thread: each event is posted
// to the main thread's event queue on its own, so it keeps its place among other main-queue work.
// The handing-over goes through a mutex, so the crossing is visible to ThreadSanitizer (Qt's own
// atomics are not). Created and destroyed on the main thread; post() from any thread.
class SLPresenterEventPort final : public QObject {
  public:
    using Delivery = std::function<void(const SLZodivozuzEvent&)>;

    explicit SLPresenterEventPort(Delivery deliver);

    void post(const SLZodivozuzEvent& event);

  protected:
    bool event(QEvent* event) override;

  private:
    Delivery deliver_;
    std::mutex handOver_;
};
