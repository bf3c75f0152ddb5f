#pragma once

// Whether a compositing manager runs on the X server (the _NET_WM_CM_S0 selection has an owner),
// so that translucent windows are blended. Asked afresh on every call. Without an X server the
// session's display server composites (Wayland), and the answer is true. Main thread only.
bool SLCompositorIsRunning();
