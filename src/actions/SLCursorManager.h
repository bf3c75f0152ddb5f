#pragma once

#include "overlay/SLScreen.h"
#include "platform/core/CursorInjector.h"
#include "platform/core/Scheduler.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>

// Steers the system cursor for the presenter: moves it within the screens, clicks (up to triple
// clicks) and drags, through the session's cursor injector. Main thread only.
class SLCursorManager {
  public:
    // A click series continues within this window; motion is dropped during it.
    static constexpr Scheduler::Duration kClickSeriesWindow{300};
    static constexpr uint64_t kHighestClickCount = 3;

    // Clock: the main scheduler's now(), so tests may run in virtual time.
    SLCursorManager(CursorInjector& injector, PointerLocator& locator);
    SLCursorManager(const SLCursorManager&) = delete;
    SLCursorManager& operator=(const SLCursorManager&) = delete;

    // Taking the cursor opens the injector's session with the desktop, giving it back lifts a
    // button held down for a drag and closes the session.
    void startControlCursor();
    void stopControlCursor();
    bool controlling() const { return controlling_; }
    // Screen space.
    QPointF cursorPoint() const { return cursorPoint_; }
    const SLScreenRef& currentScreen() const { return currentScreen_; }
    uint64_t count() const { return count_; }
    // False within the click series window after a click.
    bool movable() const;

    // Unconditionally: the centre of the screen's frame, (0, 0) for none.
    void recenterAtScreen(const SLScreenRef& screen);
    void moveCursorDiffer(QPointF difference, bool drag);
    void moveCursorCenter(QPointF point, bool drag);
    // Clamps to the screen holding the point (or the last one) and moves there.
    void uncheckMoveCursorCenter(QPointF point, bool drag);

    void performClick();
    // A button down, only while the cursor is held (giving it back lifts it again) and not
    // already down.
    void performDragStart();
    // Lifts the button performDragStart put down; nothing else.
    void performDragEnd();
    bool dragging() const { return buttonDown_; }

  private:
    // Reads the cursor's real position into cursorPoint.
    void readRealPosition();
    void postButton(SLMouseEvent::Type type, int64_t clickState);

    CursorInjector& injector_;
    PointerLocator& locator_;
    QPointF cursorPoint_{0, 0};
    SLScreenRef currentScreen_;
    bool controlling_ = false;
    bool buttonDown_ = false;
    std::optional<Scheduler::Duration> lastClickDate_;
    uint64_t count_ = 0;
};
