#include "input/SLThreadClock.h"

#include <thread>

void SLSystemThreadClock::sleepFor(std::chrono::microseconds duration) {
    std::this_thread::sleep_for(duration);
}
