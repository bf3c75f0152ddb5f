#pragma once

#include "actions/SLHotButtonFunctions.h"

#include <string>

// Runs a slide-show command; commands report nothing back, and a failure leaves the show as it
// was.
void SLRunSlideShowScript(const std::string& source);
// Takes the system cursor to the centre of the presentation screen.
void SLTakeCursorToPresentationScreen(const SLHotButtonContext& context);
