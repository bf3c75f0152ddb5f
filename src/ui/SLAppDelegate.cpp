#include "SLAppDelegate.h"

#include "SLEventBridge.h"
#include "SLFilePathManager.h"
#include "SLGlobalObjectManager.h"
#include "SLHIDEventHandler.h"
#include "SLInputSide.h"
#include "SLInputState.h"
#include "SLModelManager.h"
#include "SLMotionDataPath.h"
#include "UTLog.h"
#include "sensor.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};

// The handler that receives every presenter event. There is none yet: until the HID event
// handler exists, events are traced and filtered but act on nothing.
SLHIDEventHandler* presenterEventHandler() {
    return nullptr;
}

// How both input threads send a presenter event: through the delegate's hidcallback, if any.
void sendPresenterEvent(const SLZodivozuzEvent& event) {
    SLAppDelegate* delegate = SLAppDelegate::shareInstance();
    if (delegate == nullptr || !delegate->hidcallback())
        return;
    delegate->hidcallback()(event.dongleInsert, event.pairState, event.dx, event.dy, event.customizedPressed,
                            event.cursorPressed, event.info);
}
} // namespace

SLAppDelegate* SLAppDelegate::shareInstance() {
    return theDelegate.load();
}

SLAppDelegate::SLAppDelegate(const SLCommandLine& commandLine) : commandLine_(commandLine) {
    theDelegate.store(this);
}

SLAppDelegate::~SLAppDelegate() {
    theDelegate.store(nullptr);
}

void SLAppDelegate::applicationDidFinishLaunching() {
    // 1. live presenter state
    // The screens are cached from here on and follow every change Qt reports.
    SLGlobalObjectManager::sharedInstance();
    // 2. documents folder logged
    UTLogDebug("profile path %@", SLFilePathManager::documentPath().value_or(QString()));
    // 3. motion data path stored
    SLMotionDataPath::store(SLFilePathManager::dcdDocumentPath().value_or(QString()));
    // 4. button-mode flag from the device's button setting
    // Creating the model opens the settings file (a copy of the defaults at first start) and adds
    // the "General" record when it is missing.
    SLSetButtonModeFlagForButtonSetting(SLModelManager::sharedInstance().settingDevice()->buttonSetting());
    // 5-6. noise-filter history and the presenter callback
    setRecentDiffer(std::vector<QPointF>(SLNoiseFilter::kHistory, QPointF(0, 0)));
    // The callback looks the delegate up again on the main thread, so it never outlives it.
    setHidcallback(SLEventBridge::makeCallback(&SLAppDelegate::receivePresenterEvent));
    // 7. action dispatcher starts observing
    // 8. presentation application version asked once
    // 9. report queue and the two input threads
    startInputSide();
    // 10. settings window controller, not shown
    // 11-13. reachability, tutorial request and window-closing handlers
}

void SLAppDelegate::startInputSide() {
    // The motion pipeline lives as long as the motion-processing thread, that is, the process.
    auto* motion = new SLMotionSensor(SLInputState::shared(), &sendPresenterEvent,
                                      SLMotionDataPath::path().toUtf8().toStdString());
    if (!SLInputSide::start(&sendPresenterEvent, motion)) {
        UTLogAlert("Cannot initialise the report queue");
        std::exit(2);
    }
}

void SLAppDelegate::receivePresenterEvent(const SLZodivozuzEvent& event) {
    SLAppDelegate* delegate = shareInstance();
    if (delegate != nullptr && delegate->commandLine_.traceEvents) {
        std::printf("%s\n", SLEventBridge::traceLine(event).c_str());
        std::fflush(stdout);
    }
    SLEventBridge::deliver(event, presenterEventHandler(),
                           delegate != nullptr ? &delegate->noiseFilter_ : nullptr);
}
