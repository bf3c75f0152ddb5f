#pragma once

#include "input/SLPresenterEventReceiver.h"
#include "overlay/SLScreen.h"
#include "platform/core/SLObservable.h"
#include "platform/core/SLTimer.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SLCursorManager;
class SLExtraWindowManager;
class SLBlackoutWindowController;

// Interprets presenter events on the main thread: keeps the live state and the device record
// current, posts the dongle notifications, shows the pointer while the pointer button is held,
// starts, stops and blacks out the slide show under button settings 0 and 1, moves the pointer
// overlay or the system cursor, and publishes pointerButtonPressed, hotButtonPressed and activate,
// from which the action dispatcher derives the rest. Main thread only.
class SLHIDEventHandler final : public SLPresenterEventReceiver {
  public:
    static constexpr double kMovementGain = 0.4;
    static constexpr Scheduler::Duration kActivationTime{100'000};
    static constexpr Scheduler::Duration kShortPressReset{200};
    static constexpr Scheduler::Duration kStartThenBlackDelay{50};

    // The app's handler, over the app's cursor manager, overlays and blackout window.
    static SLHIDEventHandler& sharedInstance();
    SLHIDEventHandler(SLCursorManager& cursor, SLExtraWindowManager& overlays,
                      SLBlackoutWindowController& blackout);
    ~SLHIDEventHandler() override;
    SLHIDEventHandler(const SLHIDEventHandler&) = delete;
    SLHIDEventHandler& operator=(const SLHIDEventHandler&) = delete;

    void receiveDongleInsertChanged(int8_t dongleInsert) override;
    void receivePairStateChanged(int16_t pairState) override;
    void receiveBattery(uint64_t info) override;
    void receiveFirmwareVersion(uint64_t info) override;
    void didPressHotButton(uint8_t customizedPressed) override;
    void didPressPointerButton(uint8_t cursorPressed) override;
    void receivePointerPosition(double x, double y) override;
    void receiveMousePosition(double x, double y) override;

    // The presentation screen by the device's presentDesktop; the primary one when that gives none.
    SLScreenRef pickScreen() const;
    // The centre of pickScreen's frame (screen space), (0, 0) without a screen.
    QPointF pickCenter() const;
    // The factor of a pointer speed level: 0.5, 0.75, 1.0, 1.25, 1.5; 1.0 above level 4.
    static double speedScale(uint64_t level);

    // True starts the 100 s activation unless it already runs; false ends it. Observers are told
    // on every call.
    void setActivate(bool flag);
    void activateTimerAction();

    // Every set notifies its observers with the old and the new value, equal ones too.
    SLObservable<int8_t>& pointerButtonPressed() { return pointerButtonPressed_; }
    SLObservable<uint8_t>& hotButtonPressed() { return hotButtonPressed_; }
    SLObservable<int8_t>& activate() { return activate_; }
    void setHotButtonPressed(uint8_t value) { hotButtonPressed_.set(value); }

  private:
    void hotButtonBlackout(uint8_t value, uint8_t previous);
    void hotButtonSlideShow(uint8_t value, uint8_t previous);
    void runScript(const std::string& source);
    // Main-queue work delay from now, cancelled if the handler goes first.
    void later(Scheduler::Duration delay, std::function<void()> task);

    SLCursorManager& cursor_;
    SLExtraWindowManager& overlays_;
    SLBlackoutWindowController& blackout_;

    SLObservable<int8_t> pointerButtonPressed_{0};
    SLObservable<uint8_t> hotButtonPressed_{0};
    SLObservable<int8_t> activate_{0};
    SLTimer activateTimer_;
    Scheduler* laterScheduler_ = nullptr;
    std::vector<Scheduler::TimerId> laterTasks_;

    // One per event operation: a call that re-enters its own operation (from an observer) does
    // nothing.
    bool dongleLock_ = false;
    bool pairedStateLock_ = false;
    bool batteryLock_ = false;
    bool fmverLock_ = false;
    bool pointerButtonLock_ = false;
    bool hotButtonLock_ = false;
};
