#include "actions/SLPresentationScreen.h"

#include "model/SLDevice.h"
#include "overlay/SLExtraWindowManager.h"
#include "overlay/SLScreenCache.h"

SLScreenRef SLPresentationScreen::pickScreen() const {
    const SLScreenCache& screens = SLScreenCache::sharedInstance();
    SLScreenRef screen;
    switch (device_.presentDesktop()) {
    case SLPresentDesktop::LastUsed:
        screen = overlays_.currentScreen();
        break;
    case SLPresentDesktop::FirstExtended:
        if (screens.extendedScreens() && !screens.extendedScreens()->empty())
            screen = screens.extendedScreens()->front();
        break;
    case SLPresentDesktop::Primary:
        break;
    }
    return screen ? screen : screens.primaryScreen();
}

QPointF SLPresentationScreen::pickCenter() const {
    const SLScreenRef screen = pickScreen();
    return screen ? screen->frame().center() : QPointF(0, 0);
}
