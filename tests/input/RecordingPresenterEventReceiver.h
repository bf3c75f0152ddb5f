#pragma once

#include "input/SLPresenterEventReceiver.h"

#include <string>
#include <vector>

// Writes down every call, as "name(value)" or "name(x,y)".
class RecordingPresenterEventReceiver final : public SLPresenterEventReceiver {
  public:
    std::vector<std::string> calls;

    void receiveDongleInsertChanged(bool v) override { add("receiveDongleInsertChanged", std::to_string(v)); }
    void receivePairStateChanged(int16_t v) override { add("receivePairStateChanged", std::to_string(v)); }
    void receiveBattery(uint8_t v) override { add("receiveBattery", std::to_string(v)); }
    void receiveFirmwareVersion(const std::string& v) override { add("receiveFirmwareVersion", v); }
    void didPressHotButton(SLHotButtonState v) override {
        add("didPressHotButton", std::to_string(static_cast<int>(v)));
    }
    void didPressPointerButton(bool v) override { add("didPressPointerButton", std::to_string(v)); }
    void receivePointerPosition(double x, double y) override { add("receivePointerPosition", xy(x, y)); }
    void receiveMousePosition(double x, double y) override { add("receiveMousePosition", xy(x, y)); }

    std::vector<std::string> movements() const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.find("Position") != std::string::npos)
                found.push_back(call);
        }
        return found;
    }

  private:
    void add(const char* name, const std::string& value) {
        calls.push_back(std::string(name) + "(" + value + ")");
    }
    static std::string xy(double x, double y) {
        return std::to_string(static_cast<long long>(x)) + "," + std::to_string(static_cast<long long>(y));
    }
};
