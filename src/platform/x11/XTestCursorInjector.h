#pragma once

#include "platform/core/CursorInjector.h"

#include <memory>

// Cursor control through the XTest extension of the X server. X events carry no click count:
// the clicks of a series are plain presses and releases at one spot in quick succession, which
// the toolkits count themselves. Main thread only.
class XTestCursorInjector : public CursorInjector, public PointerLocator {
  public:
    // Null when there is no X server or it lacks XTest.
    static std::unique_ptr<XTestCursorInjector> create();

    void warp(QPointF position) override;
    void post(const SLMouseEvent& event) override;
    std::optional<QPointF> pointerPosition() override;

  private:
    XTestCursorInjector() = default;
    void moveTo(QPointF position);
};
