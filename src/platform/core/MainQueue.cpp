#include "platform/core/MainQueue.h"

#include "log/UTLog.h"

#include <QCoreApplication>
#include <QThread>

void SLDispatchMain(std::function<void()> task) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        UTLogAlert("No application loop: main-queue task dropped");
        return;
    }
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void SLDispatchMainAfter(Scheduler::Duration delay, std::function<void()> task) {
    if (SLIsMainThread()) {
        SLMainScheduler().after(delay, std::move(task));
        return;
    }
    SLDispatchMain(
        [delay, task = std::move(task)]() mutable { SLMainScheduler().after(delay, std::move(task)); });
}

bool SLIsMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}
