#include "actions/SLHotButtonHelpers.h"

#include "actions/SLCursorManager.h"
#include "actions/SLPresentationScreen.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLPresentationWorker.h"

void SLRunSlideShowScript(const std::string& source) {
    SLPresentationWorker::current().post([source] { SLAppleScriptHelper::runProcess(source, nullptr); });
}

void SLTakeCursorToPresentationScreen(const SLHotButtonContext& context) {
    context.cursor.startControlCursor();
    context.cursor.recenterAtScreen(context.screen.pickScreen());
}
