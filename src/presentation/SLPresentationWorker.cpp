#include "presentation/SLPresentationWorker.h"

#include "presentation/SLPresentationThread.h"

SLPresentationWorker*& SLPresentationWorker::installed() {
    static SLPresentationWorker* worker = nullptr;
    return worker;
}

SLPresentationWorker& SLPresentationWorker::current() {
    if (SLPresentationWorker* worker = installed())
        return *worker;
    // Never destroyed: its thread may still wait on a program when main returns.
    static SLPresentationThread* const app = new SLPresentationThread;
    return *app;
}

SLScopedPresentationWorker::SLScopedPresentationWorker(SLPresentationWorker& worker)
    : previous_(SLPresentationWorker::installed()) {
    SLPresentationWorker::installed() = &worker;
}

SLScopedPresentationWorker::~SLScopedPresentationWorker() {
    SLPresentationWorker::installed() = previous_;
}
