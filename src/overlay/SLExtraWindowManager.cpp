#include "overlay/SLExtraWindowManager.h"

#include "log/UTLog.h"
#include "model/SLModelManager.h"
#include "model/SLResourceImages.h"
#include "overlay/SLRectEdges.h"
#include "overlay/SLScreenCache.h"
#include "platform/core/SLNotificationNames.h"

#include <algorithm>

namespace {

QImage styleImage(const SLDeviceRef& device) {
    return device ? device->pointerImage() : QImage();
}

} // namespace

SLExtraWindowManager::SLExtraWindowManager() {
    SLNotificationCenter& center = SLNotificationCenter::defaultCenter();
    // Open overlays are not rebuilt when the screens change; they are rebuilt at the next start.
    observations_.emplace_back(center, kSLScreenParametersDidChangeNotification,
                               [](const SLNotification&) {});
    for (const char* name : {kSLUINotificationNameChangeStyle, kSLUINotificationNameChangeSize})
        observations_.emplace_back(center, name,
                                   [this](const SLNotification& n) { updatePointerNotification(n); });
}

std::shared_ptr<SLPointerWindowController>
SLExtraWindowManager::makePointerController(SLOverlayControl control) const {
    auto controller = std::make_shared<SLPointerWindowController>();
    controller->setControl(control);
    if (control == SLOverlayControl::Pointer) {
        const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
        controller->setPointerImage(styleImage(device));
        controller->setPointerSizeLevel(device ? static_cast<int64_t>(device->pointerSize()) : 0);
    } else {
        const QString marker =
            control == SLOverlayControl::Pen ? QStringLiteral("pen_marker") : QStringLiteral("magnifier");
        controller->setPointerImage(SLResourceImages::imageNamed(marker));
        controller->setPointerSizeLevel(0);
    }
    return controller;
}

void SLExtraWindowManager::startShowingAtPoint(QPointF point, SLOverlayControl control) {
    // One window per screen and control: a second start would leave the first set open on top.
    if (isShowing(control))
        dismissControl(control);
    SLPointerWindowControllerList pointers;
    SLMagnifierWindowControllerList magnifiers;
    for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
        if (SLIsPointerWindowControl(control)) {
            pointers.push_back(makePointerController(control));
            pointers.back()->showOnScreen(screen);
        } else if (control == SLOverlayControl::Magnifier) {
            magnifiers.push_back(std::make_shared<SLMagnifierWindowController>());
            magnifiers.back()->showOnScreen(screen);
        }
    }
    if (SLIsPointerWindowControl(control)) {
        if (pwcs_ && !pwcs_->empty())
            pwcs_->insert(pwcs_->end(), pointers.begin(), pointers.end());
        else
            pwcs_ = std::move(pointers);
    } else if (control == SLOverlayControl::Magnifier) {
        mwcs_ = std::move(magnifiers);
    }
    currentCenter_ = point;
    setCenter(point, false);
}

void SLExtraWindowManager::setCenterDiffer(double dx, double dy, bool bounded) {
    UTTagLogDebug(UTLogTagPointer, "differ (%.0f, %.0f)", dx, dy);
    setCenter(currentCenter_ + QPointF(dx, dy), bounded);
}

SLScreenRef SLExtraWindowManager::screenForCenter(QPointF point, bool bounded) const {
    if (bounded && isInterior_)
        return currentScreen_;
    const SLScreenList& screens = SLScreenCache::sharedInstance().allScreens();
    // An edge two screens share belongs to one of them; the outer edges, where the centre stops,
    // to the screen they bound.
    for (const auto holds : {SLRectHoldsHalfOpen, SLRectHoldsClosed}) {
        for (const SLScreenRef& screen : screens) {
            if (holds(screen->frame(), point))
                return screen;
        }
    }
    return currentScreen_;
}

void SLExtraWindowManager::classify(QPointF c, const QRectF& f) {
    if (!SLRectHoldsClosed(f, c)) {
        isOnEdge_ = isInterior_ = false;
        return;
    }
    isOnEdge_ = c.x() == f.x() || c.x() == f.x() + f.width() || c.y() == f.y() || c.y() == f.y() + f.height();
    isInterior_ = !isOnEdge_;
    if (isOnEdge_)
        UTLogDebug("on the edge!");
}

void SLExtraWindowManager::setCenter(QPointF point, bool bounded) {
    const SLScreenRef screen = screenForCenter(point, bounded);
    if (!screen) {
        currentCenter_ = point;
        isOnEdge_ = isInterior_ = false;
    } else {
        const QRectF frame = screen->frame();
        // Stops once on the edge when leaving the screens from inside, then follows the point.
        currentCenter_ = !bounded && !isInterior_ ? point : SLClampedToClosedRect(point, frame);
        classify(currentCenter_, frame);
    }
    currentScreen_ = screen;
    UTTagLogDebug(UTLogTagPointer, "currentCenter (%.0f, %.0f)", currentCenter_.x(), currentCenter_.y());
    if (pwcs_) {
        for (const auto& controller : *pwcs_)
            controller->setPointerCenter(currentCenter_);
    }
    if (mwcs_) {
        for (const auto& controller : *mwcs_)
            controller->showImageCenter(currentCenter_);
    }
}

void SLExtraWindowManager::hide(bool hide, SLOverlayControl control) {
    if (!SLIsPointerWindowControl(control) || !pwcs_)
        return;
    for (const auto& controller : *pwcs_) {
        if (controller->control() == control) {
            controller->setShouldHide(hide);
            if (controller->window() != nullptr)
                controller->window()->update();
        }
    }
}

void SLExtraWindowManager::dismissControl(SLOverlayControl control) {
    if (SLIsPointerWindowControl(control) && pwcs_) {
        SLPointerWindowControllerList remaining;
        for (const auto& controller : *pwcs_) {
            if (controller->control() == control)
                controller->dismissOnScreen();
            else
                remaining.push_back(controller);
        }
        pwcs_ = remaining.empty() ? std::nullopt : std::optional(std::move(remaining));
    } else if (control == SLOverlayControl::Magnifier && mwcs_) {
        for (const auto& controller : *mwcs_)
            controller->dismiss();
        mwcs_.reset();
    }
    isOnEdge_ = isInterior_ = false;
}

void SLExtraWindowManager::updatePointerNotification(const SLNotification&) {
    if (!pwcs_)
        return;
    for (const auto& controller : *pwcs_) {
        if (controller->control() != SLOverlayControl::Pointer)
            continue;
        const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
        controller->setPointerImage(styleImage(device));
        controller->setPointerSizeLevel(device ? static_cast<int64_t>(device->pointerSize()) : 0);
    }
}

bool SLExtraWindowManager::isShowing(SLOverlayControl control) const {
    if (control == SLOverlayControl::Magnifier)
        return mwcs_ && !mwcs_->empty();
    return pwcs_ && std::any_of(pwcs_->begin(), pwcs_->end(), [control](const auto& controller) {
               return controller->control() == control;
           });
}

SLScreenRef SLExtraWindowManager::currentScreen() const {
    if (!currentScreen_)
        return nullptr;
    for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
        if (screen == currentScreen_ || screen->displayID() == currentScreen_->displayID())
            return screen;
    }
    return nullptr;
}
