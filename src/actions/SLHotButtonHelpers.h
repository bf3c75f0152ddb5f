#pragma once

#include "actions/SLHotButtonFunctions.h"

#include <string>

// Hands a slide-show command to the presentation worker, after everything asked before it, and
// returns at once; commands report nothing back, and a failure leaves the show as it was. Main
// thread. (A job already on the worker runs its commands itself, in its turn.)
void SLRunSlideShowScript(const std::string& source);
// Takes the system cursor to the centre of the presentation screen.
void SLTakeCursorToPresentationScreen(const SLHotButtonContext& context);
