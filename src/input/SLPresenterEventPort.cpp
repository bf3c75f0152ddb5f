#include "input/SLPresenterEventPort.h"

#include "log/UTLog.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const QEvent::Type kPresenterEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

bool moves(const SLZodivozuzEvent& event) {
    return event.dx != 0 || event.dy != 0;
}
} // namespace

SLPresenterEventPort::SLPresenterEventPort(Delivery deliver) : deliver_(std::move(deliver)) {}

void SLPresenterEventPort::post(const SLZodivozuzEvent& event) {
    if (QCoreApplication::instance() == nullptr) {
        UTLogAlert("No application loop: presenter event dropped");
        return;
    }
    std::lock_guard lock(handOver_);
    if (!waiting_.empty() && coalesces(waiting_.back(), event)) {
        waiting_.back().dx += event.dx;
        waiting_.back().dy += event.dy;
        return;
    }
    waiting_.push_back(event);
    QCoreApplication::postEvent(this, new QEvent(kPresenterEventType));
}

bool SLPresenterEventPort::coalesces(const SLZodivozuzEvent& a, const SLZodivozuzEvent& b) {
    // A still event (no movement) tells the noise filter something of its own: never merged.
    return moves(a) && moves(b) && a.dongleInsert == b.dongleInsert && a.pairState == b.pairState &&
           a.customizedPressed == b.customizedPressed && a.cursorPressed == b.cursorPressed &&
           a.info == b.info;
}

bool SLPresenterEventPort::event(QEvent* event) {
    if (event->type() != kPresenterEventType)
        return QObject::event(event);
    SLZodivozuzEvent next;
    {
        std::lock_guard lock(handOver_);
        if (waiting_.empty())
            return true;
        next = waiting_.front();
        waiting_.pop_front();
    }
    deliver_(next);
    return true;
}
