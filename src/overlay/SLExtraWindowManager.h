#pragma once

#include "overlay/SLMagnifierWindowController.h"
#include "overlay/SLOverlayControl.h"
#include "overlay/SLPointerWindowController.h"
#include "overlay/SLScreen.h"
#include "platform/core/SLNotificationCenter.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using SLPointerWindowControllerList = std::vector<std::shared_ptr<SLPointerWindowController>>;
using SLMagnifierWindowControllerList = std::vector<std::shared_ptr<SLMagnifierWindowController>>;

// Owns the presenter's overlays (pointer, lens marker, magnifier, pen marker: one window per screen
// each) and the one centre they are drawn at, which follows the presenter across the screens and
// stops once at their outer edge. Main thread only.
class SLExtraWindowManager {
  public:
    SLExtraWindowManager();
    SLExtraWindowManager(const SLExtraWindowManager&) = delete;
    SLExtraWindowManager& operator=(const SLExtraWindowManager&) = delete;

    // Opens the windows of the control on every cached screen, replacing those it had open, and
    // places the centre (screen space).
    void startShowingAtPoint(QPointF point, SLOverlayControl control);
    // Whether the control has windows open.
    bool isShowing(SLOverlayControl control) const;
    void setCenter(QPointF point, bool bounded);
    void setCenterDiffer(double dx, double dy, bool bounded);
    // Hides or shows the image of the pointer or lens windows without closing them.
    void hide(bool hide, SLOverlayControl control);
    void dismissControl(SLOverlayControl control);
    // Re-applies the device's pointer style and size to the pointer windows.
    void updatePointerNotification(const SLNotification& notification);

    // The screen the centre was last assigned to, while it is still among the cached screens.
    SLScreenRef currentScreen() const;
    QPointF currentCenter() const { return currentCenter_; }
    bool isOnEdge() const { return isOnEdge_; }
    bool isInterior() const { return isInterior_; }
    // Nothing when empty.
    const std::optional<SLPointerWindowControllerList>& pwcs() const { return pwcs_; }
    void setPwcs(std::optional<SLPointerWindowControllerList> pwcs) { pwcs_ = std::move(pwcs); }
    const std::optional<SLMagnifierWindowControllerList>& mwcs() const { return mwcs_; }
    void setMwcs(std::optional<SLMagnifierWindowControllerList> mwcs) { mwcs_ = std::move(mwcs); }

  private:
    std::shared_ptr<SLPointerWindowController> makePointerController(SLOverlayControl control) const;
    SLScreenRef screenForCenter(QPointF point, bool bounded) const;
    void classify(QPointF center, const QRectF& frame);

    std::optional<SLPointerWindowControllerList> pwcs_;
    std::optional<SLMagnifierWindowControllerList> mwcs_;
    QPointF currentCenter_{0, 0};
    SLScreenRef currentScreen_;
    bool isOnEdge_ = false;
    bool isInterior_ = false;
    std::vector<SLObservation> observations_;
};
