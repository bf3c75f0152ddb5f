#pragma once

#include <cstdint>

class SLWaylandConnection;

// Whether KWin's fake input serves this program at this version (or later); when it does, the
// program is named to KWin (the protocol's authenticate request, which KWin 5.27 grants to every
// program its interface filter let bind). Main thread.
bool SLAuthenticateKdeFakeInput(SLWaylandConnection& connection, uint32_t version);
