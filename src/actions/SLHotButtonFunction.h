#pragma once

#include <QPointF>

// One hot-button function (blackout, slide show, cursor control, highlighter, magnifier): what the
// presses, the movements and the pointer button do while its button setting is in force. The
// dispatcher makes one from the setting's row of its table and drops it when the setting changes;
// whatever the function started (timers, windows, a taken cursor, a held mouse button) ends with
// end() or, for timers, with the object. Main thread only.
class SLHotButtonFunction {
  public:
    virtual ~SLHotButtonFunction() = default;

    // The receiver reports a short press once and never its release.
    virtual void shortPress() = 0;
    virtual void holdStart() {}
    virtual void holdEnd() {}
    // A movement of the remote while the pointer button is up, in points (screen space).
    virtual void move(QPointF difference) { (void)difference; }
    // The 100 s ran out, or the receiver went away or lost its remote.
    virtual void activationEnd() {}
    // The pointer button went down: the pointer takes over from the function.
    virtual void pointerButton() { activationEnd(); }
    // The setting changed or the app ends: the function leaves nothing behind.
    virtual void end() { activationEnd(); }

    // Whether the 100 s of the function run (cursor control, highlighter, magnifier).
    virtual bool active() const { return false; }
};
