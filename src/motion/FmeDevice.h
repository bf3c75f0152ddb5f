#pragma once

#include "motion/MotionEngine.h"
#include "motion/include/fme.h"

#include <memory>
#include <vector>

// A motion device of the engine: its configuration records, listeners, the samples waiting
// for the next process call and the engine that turns them into outputs.
struct fme_Device {
    struct Listener {
        fme_StatusCallback onStatus;
        fme_DeviceEventCallback onReady;
        fme_DeviceEventCallback onClosed;
        fme_OutputCallback onOutputs;
        fme_ErrorCallback onError;
    };

    fme_Device(fme_Domain* domain, uint32_t id, const fme_ManualDeviceConfig& manual,
               const motion::Calibration& calibration);

    int32_t getConfig(fme_Config* config) const;
    int32_t setConfig(const fme_Config* config);
    int32_t sendCommand(const fme_Command* command);
    int32_t queueInput(int32_t count, const fme_Output* const* inputs);
    // Runs the queued samples; calls device ready first when this is the first run after open.
    void process();

    fme_Domain* domain;
    bool open = false;
    bool readyAnnounced = false;
    std::vector<Listener> listeners;

  private:
    // Calls f with a copy of each listener; a listener may register or unregister others meanwhile
    // (the index is re-checked every time), and nothing is allocated on the way.
    template <typename F> void forEachListener(F f) {
        for (size_t i = 0; i < listeners.size(); ++i) {
            const Listener l = listeners[i];
            f(l);
        }
    }
    void applyCursorConfig();
    void announceActivity(bool resting);

    fme_DeviceConfig config_;
    fme_ManualDeviceConfig manual_;
    fme_ExtendedCursorConfig cursor_;
    fme_ActivityClassificationConfig activity_;
    motion::MotionEngine engine_;
    std::vector<fme_DeviceSupport6AGOutput> queued_;
    std::vector<fme_DeviceSupport6AGOutput> processing_;
    std::vector<fme_ExtendedCursorOutput> outputs_;
    std::vector<const fme_Output*> outputPointers_;
    uint32_t decimationCount_ = 0;
};

struct fme_Domain {
    int32_t id;
    fme_DomainEventCallback onEvent = nullptr;
    fme_DeviceCallback onDeviceAdded = nullptr;
    fme_DeviceCallback onDeviceRemoved = nullptr;
    void* eventContext = nullptr;
    void* addedContext = nullptr;
    void* removedContext = nullptr;
    uint32_t nextDeviceId = 1;
    // Set while process runs the devices: none may be destroyed under it.
    bool processing = false;
    std::vector<std::unique_ptr<fme_Device>> devices;
};
