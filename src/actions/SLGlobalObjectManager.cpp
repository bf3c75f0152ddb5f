#include "actions/SLGlobalObjectManager.h"

SLGlobalObjectManager& SLGlobalObjectManager::sharedInstance() {
    // Lives for the whole run, also past the end of main.
    static SLGlobalObjectManager* const instance = new SLGlobalObjectManager;
    return *instance;
}

SLGlobalObjectManager::SLGlobalObjectManager() {
    // The screens are cached from here on and follow every change the platform reports.
    SLScreenCache::sharedInstance();
}
