#include "app/SLPresenterRoad.h"

#include "model/SLModelManager.h"

SLPresenterRoad::SLPresenterRoad(CursorInjector& injector, PointerLocator& locator,
                                 SLGlobalObjectManager& live, SLModelManager& model)
    : cursor(injector, locator), screen(overlays, *model.settingDevice()),
      dispatcher(SLHotButtonContext{cursor, overlays, blackout, screen, ink}, *model.settingDevice()),
      handler(dispatcher, overlays, screen, live, model) {}

void SLPresenterRoad::end() {
    dispatcher.end();
    overlays.dismissControl(SLOverlayControl::Pointer);
    blackout.dismiss();
    cursor.stopControlCursor();
}
