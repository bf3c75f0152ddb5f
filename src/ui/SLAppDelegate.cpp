#include "ui/SLAppDelegate.h"

#include "actions/SLEventHandler.h"
#include "actions/SLGlobalObjectManager.h"
#include "actions/SLHIDEventHandler.h"
#include "input/Library/sensor.h"
#include "input/SLEventBridge.h"
#include "input/SLInputSide.h"
#include "input/SLInputState.h"
#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLMotionDataPath.h"
#include "presentation/SLAppleScriptHelper.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};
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
    // 5-6. noise-filter history and the presenter callback: input thread -> main queue -> the
    // event bridge (trace, state calls, noise filter) -> the presenter event receiver.
    SLEventBridge& bridge = SLEventBridge::sharedInstance();
    bridge.noiseFilter().setRecentDiffer(std::vector<QPointF>(SLNoiseFilter::kHistory, QPointF(0, 0)));
    bridge.setTraceEvents(commandLine_.traceEvents);
    bridge.setReceiver(&SLHIDEventHandler::sharedInstance());
    setHidcallback(bridge.hidcallback());
    // 7. action dispatcher starts observing
    SLEventHandler::sharedInstance().startObserving();
    // 8. presentation application version asked once; a failed query leaves it unset
    if (std::optional<std::string> version = SLAppleScriptHelper::getPPTVersion())
        SLGlobalObjectManager::sharedInstance().setPptVersion(QString::fromStdString(*version));
    // 9. report queue and the two input threads
    startInputSide();
    // 10. settings window controller, not shown: filled in with the settings window.
    // 11-13. reachability (the update check), tutorial request and window-closing handlers: filled
    // in with the update service and the settings window.
}

void SLAppDelegate::startInputSide() {
    // The motion pipeline lives as long as the motion-processing thread, that is, the process.
    auto* motion = new SLMotionSensor(SLInputState::shared(), hidcallback_,
                                      SLMotionDataPath::path().toUtf8().toStdString());
    if (!SLInputSide::start(hidcallback_, motion)) {
        UTLogAlert("Cannot initialise the report queue");
        std::exit(2);
    }
}
