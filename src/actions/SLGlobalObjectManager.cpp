#include "SLGlobalObjectManager.h"

#include "SLNotificationNames.h"

SLGlobalObjectManager& SLGlobalObjectManager::sharedInstance() {
    // Lives for the whole run, also past the end of main.
    static SLGlobalObjectManager* const instance = new SLGlobalObjectManager;
    return *instance;
}

SLGlobalObjectManager::SLGlobalObjectManager() {
    updateScreenProperties();
    SLScreen::postScreenChangesFromQt();
    screenObservation_ =
        SLObservation(SLNotificationCenter::defaultCenter(), kSLScreenParametersDidChangeNotification,
                      [this](const SLNotification& n) { didChangeScreenParameterNotificationAction(n); });
}

void SLGlobalObjectManager::didChangeScreenParameterNotificationAction(const SLNotification&) {
    updateScreenProperties();
}

void SLGlobalObjectManager::updateScreenProperties() {
    allScreens_ = SLScreen::screens();
    // The same objects as in allScreens, so that holders of a screen can find it again.
    primaryScreen_ = SLScreen::primaryScreen(allScreens_);
    extendedScreens_ = SLScreen::extendedScreens(allScreens_);
}
