#include "actions/SLHotButtonHelpers.h"

#include "actions/SLCursorManager.h"
#include "actions/SLPresentationScreen.h"
#include "presentation/SLAppleScriptHelper.h"

void SLRunSlideShowScript(const std::string& source) {
    SLAppleScriptHelper::runProcess(source, nullptr);
}

void SLTakeCursorToPresentationScreen(const SLHotButtonContext& context) {
    context.cursor.startControlCursor();
    context.cursor.recenterAtScreen(context.screen.pickScreen());
}
