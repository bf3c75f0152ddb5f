#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class SLHIDEventHandler;
class SLCursorManager;
class SLExtraWindowManager;
class SLBlackoutWindowController;

// Turns changes of the HID event handler's state into the hot-button functions cursor control
// (button setting 2), highlighter (3) and magnifier (4), and tidies up when the device's button
// setting changes. Observes only; no other interface. Main thread only.
class SLEventHandler {
  public:
    static constexpr std::string_view kActivate = "activate";
    static constexpr std::string_view kPointerButtonPressed = "pointerButtonPressed";
    static constexpr std::string_view kHotButtonPressed = "hotButtonPressed";
    static constexpr std::string_view kButtonSetting = "buttonSetting";

    // The app's dispatcher, over the app's handler, cursor manager, overlays and blackout.
    static SLEventHandler& sharedInstance();
    SLEventHandler(SLHIDEventHandler& handler, SLCursorManager& cursor, SLExtraWindowManager& overlays,
                   SLBlackoutWindowController& blackout);
    // The app's dispatcher lives for the whole run; another one stops observing when it goes.
    ~SLEventHandler();
    SLEventHandler(const SLEventHandler&) = delete;
    SLEventHandler& operator=(const SLEventHandler&) = delete;

    // Observes "activate", "pointerButtonPressed" and "hotButtonPressed" of the handler, then
    // "buttonSetting" of the device in force now; each is told once at once, with old 0.
    void startObserving();

  private:
    enum class Source { Handler, Device };
    void observeValue(std::string_view keyPath, Source source, uint64_t oldValue, uint64_t newValue);
    void endFunctions();
    // A long press ends the same way under settings 2 and 3: the drag ends with it.
    void endLongPress();
    void cursorControl(std::string_view keyPath, uint64_t oldValue, uint64_t newValue);
    void highlighter(std::string_view keyPath, uint64_t oldValue, uint64_t newValue);
    void magnifier(std::string_view keyPath, uint64_t oldValue, uint64_t newValue);

    SLHIDEventHandler& handler_;
    SLCursorManager& cursor_;
    SLExtraWindowManager& overlays_;
    SLBlackoutWindowController& blackout_;
    bool observing_ = false;
    std::vector<std::function<void()>> stopObserving_;
};
