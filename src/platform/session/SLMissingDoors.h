#pragma once

#include "platform/core/Scheduler.h"
#include "platform/session/SLSession.h"

#include <QString>

#include <chrono>
#include <set>

// What this app cannot do on the session's desktop, told to the user once, in one Alert line:
// the cursor, the keys and the magnifier's pictures each need a door of the desktop's (or
// /dev/uinput), and a desktop without them (weston, or a refused permission) may lack all three.
enum class SLDoor { Cursor, Keys, Pictures };

// Doors found missing within this time of the first one share its line.
inline constexpr Scheduler::Duration kMissingDoorsGathering = std::chrono::seconds(2);

// The line for these doors: each door's own words, joined in the order cursor, keys, pictures.
QString SLMissingDoorsMessage(const SLSession& session, const std::set<SLDoor>& doors);

// Notes that the session lacks this door. The first note of a gathering schedules one Alert
// (through the main scheduler, kMissingDoorsGathering later) naming every door noted by then; a
// door already told is not told again. Main thread only.
void SLNoteMissingDoor(SLDoor door);
