#pragma once

#include "platform/core/Scheduler.h"

#include <functional>

// Work handed to the main thread. Safe from any thread; tasks run in the order they were
// dispatched, each on the next pass of the Qt event loop.
void SLDispatchMain(std::function<void()> task);

// Runs task on the main thread delay after this call, through the main scheduler (so tests
// can run it in virtual time). Safe from any thread.
void SLDispatchMainAfter(Scheduler::Duration delay, std::function<void()> task);

bool SLIsMainThread();
