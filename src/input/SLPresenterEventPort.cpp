#include "input/SLPresenterEventPort.h"

#include "log/UTLog.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const QEvent::Type kPresenterEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

struct PresenterQEvent final : QEvent {
    explicit PresenterQEvent(const SLZodivozuzEvent& value)
        : QEvent(kPresenterEventType), presenterEvent(value) {}
    SLZodivozuzEvent presenterEvent;
};
} // namespace

SLPresenterEventPort::SLPresenterEventPort(Delivery deliver) : deliver_(std::move(deliver)) {}

void SLPresenterEventPort::post(const SLZodivozuzEvent& event) {
    if (QCoreApplication::instance() == nullptr) {
        UTLogAlert("No application loop: presenter event dropped");
        return;
    }
    std::lock_guard lock(handOver_);
    QCoreApplication::postEvent(this, new PresenterQEvent(event));
}

bool SLPresenterEventPort::event(QEvent* event) {
    {
        // Pairs with post(): everything the input thread wrote is visible from here on.
        std::lock_guard lock(handOver_);
    }
    if (event->type() != kPresenterEventType)
        return QObject::event(event);
    deliver_(static_cast<PresenterQEvent*>(event)->presenterEvent);
    return true;
}
