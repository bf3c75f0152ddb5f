#include "actions/SLActivation.h"

void SLActivation::start() {
    if (active_)
        return;
    active_ = true;
    timer_.start(kActivationTime, false, [this] { end(); });
}

void SLActivation::renew() {
    if (active_)
        timer_.start(kActivationTime, false, [this] { end(); });
}

void SLActivation::end() {
    if (!active_)
        return;
    active_ = false;
    timer_.invalidate();
    ended_();
}
