#pragma once

#include <functional>

// Where everything that talks to the presentation programs runs: the scripts, LibreOffice's
// bridge, the desktop's window and key queries. One serial worker, so requests keep their order
// and the main thread never waits for a program that stopped answering; answers come back to the
// main thread as tasks. The app's worker is a thread of its own (SLPresentationThread); tests
// install one that runs jobs when they say.
class SLPresentationWorker {
  public:
    using Job = std::function<void()>;

    virtual ~SLPresentationWorker() = default;

    // Runs job on the worker after every job posted before it. Any thread.
    virtual void post(Job job) = 0;
    // Runs task on the main thread, after the answers posted before it. Any thread.
    virtual void answer(Job task) = 0;
    // Runs job on the worker and returns when it has run: for the callers that still need a
    // script's answer where they stand. It blocks the calling thread for as long as the
    // programs take. On the worker itself, runs job at once.
    virtual void runAndWait(Job job) = 0;

    // The installed worker, else the app's thread (started on first use).
    static SLPresentationWorker& current();

  private:
    friend class SLScopedPresentationWorker;
    static SLPresentationWorker*& installed();
};

// Puts another worker in place while it lives (tests). Main thread.
class SLScopedPresentationWorker {
  public:
    explicit SLScopedPresentationWorker(SLPresentationWorker& worker);
    ~SLScopedPresentationWorker();
    SLScopedPresentationWorker(const SLScopedPresentationWorker&) = delete;
    SLScopedPresentationWorker& operator=(const SLScopedPresentationWorker&) = delete;

  private:
    SLPresentationWorker* previous_;
};
