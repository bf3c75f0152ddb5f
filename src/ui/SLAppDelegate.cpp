#include "SLAppDelegate.h"

#include "SLFilePathManager.h"
#include "SLGlobalObjectManager.h"
#include "SLModelManager.h"
#include "SLMotionDataPath.h"
#include "UTLog.h"

#include <atomic>

namespace {
std::atomic<SLAppDelegate*> theDelegate{nullptr};
} // namespace

SLAppDelegate* SLAppDelegate::shareInstance() { return theDelegate.load(); }

SLAppDelegate::SLAppDelegate(const SLCommandLine& commandLine) : commandLine_(commandLine) {
    theDelegate.store(this);
}

SLAppDelegate::~SLAppDelegate() { theDelegate.store(nullptr); }

bool SLAppDelegate::buttonModeForButtonSetting(uint64_t buttonSetting) {
    return buttonSetting == SLButtonSettingBlackout || buttonSetting == SLButtonSettingSlideShow;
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
    const uint64_t buttonSetting = SLModelManager::sharedInstance().settingDevice()->buttonSetting();
    // Hook for the input side: store buttonModeForButtonSetting(buttonSetting) in the receiver's
    // button-mode flag here.
    (void)buttonSetting;
    // 5-6. noise-filter history and the presenter callback
    // 7. action dispatcher starts observing
    // 8. presentation application version asked once
    // 9. report queue and the two input threads
    // 10. settings window controller, not shown
    // 11-13. reachability, tutorial request and window-closing handlers
}
