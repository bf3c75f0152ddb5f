#pragma once

#include "platform/core/CursorInjector.h"

#include <optional>
#include <vector>

// Records what the cursor manager asks of the system; the cursor "really" is wherever it was last
// warped or moved, unless a test sets it.
class RecordingCursorInjector : public CursorInjector, public PointerLocator {
  public:
    void warp(QPointF position) override {
        warps.push_back(position);
        realPosition = position;
    }
    void post(const SLMouseEvent& event) override {
        events.push_back(event);
        realPosition = event.position;
    }
    void open() override { ++opened; }
    void close() override { ++closed; }
    std::optional<QPointF> pointerPosition() override { return realPosition; }

    int opened = 0;
    int closed = 0;
    std::vector<QPointF> warps;
    std::vector<SLMouseEvent> events;
    std::optional<QPointF> realPosition;
};
