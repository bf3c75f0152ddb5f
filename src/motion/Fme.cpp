// The engine's entry points: library start, domains and devices.
#include "motion/include/fme.h"
#include "motion/FmeDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
std::atomic<bool> coreReady{false}, bundleReady{false}, extReady{false};

bool initialised() {
    return coreReady && bundleReady && extReady;
}
} // namespace

extern "C" {

int32_t fme_core_initialize(void) {
    coreReady = true;
    return FME_OK;
}

int32_t fme_bundle_initialize(void) {
    if (!coreReady)
        return FME_ERROR_NOT_INITIALIZED;
    bundleReady = true;
    return FME_OK;
}

int32_t fme_ext_initialize(void) {
    if (!coreReady)
        return FME_ERROR_NOT_INITIALIZED;
    extReady = true;
    return FME_OK;
}

fme_Domain* fme_DomainFactory_createDomain(int32_t domainId) {
    if (!initialised() || domainId <= 0)
        return nullptr;
    auto* domain = new fme_Domain();
    domain->id = domainId;
    return domain;
}

void fme_DomainFactory_destroyDomain(fme_Domain* domain) {
    if (domain == nullptr)
        return;
    for (auto& device : domain->devices) {
        if (domain->onDeviceRemoved != nullptr)
            domain->onDeviceRemoved(device.get(), domain->removedContext);
    }
    delete domain;
}

int32_t fme_Domain_registerDomainListener(fme_Domain* domain, fme_DomainEventCallback onEvent,
                                          fme_DeviceCallback onDeviceAdded,
                                          fme_DeviceCallback onDeviceRemoved, void* eventContext,
                                          void* addedContext, void* removedContext) {
    if (domain == nullptr)
        return FME_ERROR_ARGUMENT;
    domain->onEvent = onEvent;
    domain->onDeviceAdded = onDeviceAdded;
    domain->onDeviceRemoved = onDeviceRemoved;
    domain->eventContext = eventContext;
    domain->addedContext = addedContext;
    domain->removedContext = removedContext;
    if (onEvent != nullptr)
        onEvent(domain, eventContext);
    return FME_OK;
}

fme_Device* fme_Domain_createDevice(fme_Domain* domain, const fme_Config* manualConfig) {
    if (domain == nullptr || manualConfig == nullptr ||
        manualConfig->header.structType != FME_TYPE_MANUAL_DEVICE_CONFIG ||
        manualConfig->header.size < sizeof(fme_ManualDeviceConfig))
        return nullptr;
    fme_ManualDeviceConfig manual;
    std::memcpy(&manual, manualConfig, sizeof manual);
    const auto calibration = motion::Calibration::decode(manual.scd, sizeof manual.scd);
    if (!calibration)
        return nullptr;
    domain->devices.push_back(
        std::make_unique<fme_Device>(domain, domain->nextDeviceId++, manual, *calibration));
    fme_Device* device = domain->devices.back().get();
    if (domain->onDeviceAdded != nullptr)
        domain->onDeviceAdded(device, domain->addedContext);
    return device;
}

int32_t fme_Domain_destroyDevice(fme_Domain* domain, fme_Device* device) {
    if (domain == nullptr || device == nullptr)
        return FME_ERROR_ARGUMENT;
    if (domain->processing)
        return FME_ERROR_STATE;
    const auto found = std::find_if(domain->devices.begin(), domain->devices.end(),
                                    [device](const auto& held) { return held.get() == device; });
    if (found == domain->devices.end())
        return FME_ERROR_ARGUMENT;
    if (domain->onDeviceRemoved != nullptr)
        domain->onDeviceRemoved(device, domain->removedContext);
    domain->devices.erase(found);
    return FME_OK;
}

int32_t fme_Domain_process(fme_Domain* domain) {
    if (domain == nullptr)
        return FME_ERROR_ARGUMENT;
    domain->processing = true;
    // Index loop: a listener may create a device while we run.
    for (size_t i = 0; i < domain->devices.size(); ++i)
        domain->devices[i]->process();
    domain->processing = false;
    return FME_OK;
}

int32_t fme_Device_getConfig(fme_Device* device, fme_Config* config) {
    if (device == nullptr || config == nullptr)
        return FME_ERROR_ARGUMENT;
    return device->getConfig(config);
}

int32_t fme_Device_setConfig(fme_Device* device, const fme_Config* config) {
    if (device == nullptr || config == nullptr)
        return FME_ERROR_ARGUMENT;
    return device->setConfig(config);
}

int32_t fme_Device_open(fme_Device* device) {
    if (device == nullptr)
        return FME_ERROR_ARGUMENT;
    if (device->open)
        return FME_ERROR_STATE;
    device->open = true;
    device->readyAnnounced = false;
    return FME_OK;
}

int32_t fme_Device_registerDeviceListener(fme_Device* device, fme_StatusCallback onStatus,
                                          fme_DeviceEventCallback onReady, fme_DeviceEventCallback onClosed,
                                          fme_OutputCallback onOutputs, fme_ErrorCallback onError) {
    if (device == nullptr)
        return FME_ERROR_ARGUMENT;
    device->listeners.push_back({onStatus, onReady, onClosed, onOutputs, onError});
    return FME_OK;
}

int32_t fme_Device_unregisterDeviceListener(fme_Device* device, fme_StatusCallback onStatus,
                                            fme_DeviceEventCallback onReady, fme_OutputCallback onOutputs) {
    if (device == nullptr)
        return FME_ERROR_ARGUMENT;
    const auto before = device->listeners.size();
    std::erase_if(device->listeners, [&](const fme_Device::Listener& l) {
        return l.onStatus == onStatus && l.onReady == onReady && l.onOutputs == onOutputs;
    });
    return device->listeners.size() < before ? FME_OK : FME_ERROR_ARGUMENT;
}

int32_t fme_Device_sendCommand(fme_Device* device, const fme_Command* command) {
    if (device == nullptr || command == nullptr)
        return FME_ERROR_ARGUMENT;
    return device->sendCommand(command);
}

int32_t fme_Device_sendInput(fme_Device* device, int32_t count, const fme_Output* const* inputs,
                             const fme_Format* const* formats) {
    if (device == nullptr || inputs == nullptr || count < 0)
        return FME_ERROR_ARGUMENT;
    for (int32_t i = 0; formats != nullptr && i < count; ++i) {
        if (formats[i] != nullptr && formats[i]->header.structType == FME_TYPE_SIX_AXIS_FORMAT &&
            reinterpret_cast<const fme_DeviceSupport6AGFormat*>(formats[i])->units != 0)
            return FME_ERROR_UNSUPPORTED;
    }
    return device->queueInput(count, inputs);
}

} // extern "C"
