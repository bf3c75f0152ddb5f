#include "actions/SLSlideShowFunction.h"

#include "actions/SLHotButtonHelpers.h"
#include "log/UTLog.h"
#include "presentation/SLAppleScriptHelper.h"

void SLSlideShowFunction::shortPress() {
    if (SLAppleScriptHelper::isKeynoteOpen()) {
        SLRunSlideShowScript(SLAppleScriptHelper::isKeynotePlay() ? SLAppleScriptHelper::keynoteStop()
                                                                  : SLAppleScriptHelper::keynotePlay());
    } else if (SLAppleScriptHelper::isPPTOpen()) {
        SLRunSlideShowScript(SLAppleScriptHelper::isPPTPlay() ? SLAppleScriptHelper::pptStop()
                                                              : SLAppleScriptHelper::pptPlay());
    } else {
        UTLogDebug("Neither keynote or PPT is open");
    }
}
