#include "overlay/SLScreenCache.h"

#include "platform/core/SLNotificationNames.h"

SLScreenCache& SLScreenCache::sharedInstance() {
    // Lives for the whole run, also past the end of main.
    static SLScreenCache* const instance = new SLScreenCache;
    return *instance;
}

SLScreenCache::SLScreenCache() {
    updateScreenProperties();
    SLScreen::postScreenChangesFromQt();
    screenObservation_ =
        SLObservation(SLNotificationCenter::defaultCenter(), kSLScreenParametersDidChangeNotification,
                      [this](const SLNotification&) { updateScreenProperties(); });
}

void SLScreenCache::updateScreenProperties() {
    allScreens_ = SLScreen::screens();
    // The same objects as in allScreens, so that holders of a screen can find it again.
    primaryScreen_ = SLScreen::primaryScreen(allScreens_);
    extendedScreens_ = SLScreen::extendedScreens(allScreens_);
}
