#pragma once

#include "HandSimulator.h"
#include "motion/Calibration.h"
#include "motion/include/fme.h"

#include <cstring>
#include <vector>

// Drives one engine device the plain way: created from an identity and the built-in table,
// opened when added, the cursor region set when ready; records everything it is told.
class FmeHarness {
  public:
    struct Position {
        int32_t x, y;
    };

    explicit FmeHarness(uint8_t identity = 7) {
        current() = this;
        fme_core_initialize();
        fme_bundle_initialize();
        fme_ext_initialize();
        domain_ = fme_DomainFactory_createDomain(116);
        fme_Domain_registerDomainListener(domain_, nullptr, &added, nullptr, nullptr, nullptr, nullptr);
        fme_ManualDeviceConfig manual;
        fme_ManualDevice_initConfig(&manual);
        manual.identity[0] = identity;
        motion::writeDefaultCalibration(table_);
        uint16_t size;
        std::memcpy(&size, table_, 2);
        std::memcpy(manual.scd, table_, size);
        device_ = fme_Domain_createDevice(domain_, fme_ManualDevice_upCastConfig(&manual));
    }
    ~FmeHarness() {
        fme_DomainFactory_destroyDomain(domain_);
        current() = nullptr;
    }

    fme_Device* device() const { return device_; }
    fme_Domain* domain() const { return domain_; }

    void command(int32_t code, std::vector<int32_t> args = {}) {
        fme_ExtendedCursorCommand c;
        fme_ExtendedCursor_initCommand(&c);
        c.code = code;
        for (size_t i = 0; i < args.size() && i < 8; ++i)
            c.args[i] = args[i];
        fme_Device_sendCommand(device_, fme_ExtendedCursor_upCastCommand(&c));
    }
    void region(int32_t x, int32_t y, int32_t w, int32_t h) {
        command(FME_CURSOR_COMMAND_REGION, {x, y, w, h, x, y, w, h});
    }
    void recenter() { command(FME_CURSOR_COMMAND_RECENTER); }

    void feed(const handsim::Sample& s) {
        fme_DeviceSupport6AGOutput six;
        fme_DeviceSupport6AG_initOutput(&six);
        six.counter = static_cast<int16_t>(s.counter);
        six.flags = s.flags;
        for (int i = 0; i < 3; ++i) {
            six.accel[i] = s.accel[i];
            six.gyro[i] = s.gyro[i];
        }
        fme_DeviceSupport6AGFormat format;
        fme_DeviceSupport6AG_initFormat(&format);
        const fme_Output* inputs[] = {fme_DeviceSupport6AG_upCastOutput(&six)};
        const fme_Format* formats[] = {fme_DeviceSupport6AG_upCastFormat(&format)};
        fme_Device_sendInput(device_, 1, inputs, formats);
        fme_Domain_process(domain_);
    }
    void feed(const std::vector<handsim::Sample>& samples) {
        for (const auto& s : samples)
            feed(s);
    }

    std::vector<Position> outputs;
    std::vector<int32_t> activities;
    int readyCalls = 0;
    int addedCalls = 0;

    Position last() const { return outputs.empty() ? Position{-1, -1} : outputs.back(); }

  private:
    static FmeHarness*& current() {
        static FmeHarness* harness = nullptr;
        return harness;
    }
    static void added(fme_Device* device, void*) {
        ++current()->addedCalls;
        fme_Device_open(device);
        fme_Device_registerDeviceListener(device, &status, &ready, nullptr, &output, nullptr);
    }
    static void ready(fme_Device*) {
        ++current()->readyCalls;
        fme_ActivityClassificationConfig activity;
        fme_ActivityClassification_initConfig(&activity);
        activity.reports = 3;
        fme_Device_setConfig(current()->device_ ? current()->device_ : nullptr,
                             fme_ActivityClassification_upCastConfig(&activity));
        current()->region(0, 0, 5120, 3200);
    }
    static void status(fme_Device*, const fme_StructStatus* s) {
        if (auto a = fme_ActivityClassification_downCastConstStatus(s))
            current()->activities.push_back(a->activity);
    }
    static void output(fme_Device*, int32_t count, const fme_Output* const* outputs) {
        for (int32_t i = 0; i < count; ++i) {
            if (auto c = fme_ExtendedCursor_downCastConstOutput(outputs[i]))
                current()->outputs.push_back({c->x, c->y});
        }
    }

    uint8_t table_[272];
    fme_Domain* domain_ = nullptr;
    fme_Device* device_ = nullptr;
};
