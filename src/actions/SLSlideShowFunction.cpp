#include "actions/SLSlideShowFunction.h"

#include "log/UTLog.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLPresentationWorker.h"

namespace {

void run(const std::string& command) {
    SLAppleScriptHelper::runProcess(command, nullptr);
}

} // namespace

void SLSlideShowFunction::shortPress() {
    // Asked and done in one turn of the worker: the next press finds the show as this one left it,
    // however long the program takes to answer.
    SLPresentationWorker::current().post([] {
        if (SLAppleScriptHelper::isKeynoteOpen()) {
            run(SLAppleScriptHelper::isKeynotePlay() ? SLAppleScriptHelper::keynoteStop()
                                                     : SLAppleScriptHelper::keynotePlay());
        } else if (SLAppleScriptHelper::isPPTOpen()) {
            run(SLAppleScriptHelper::isPPTPlay() ? SLAppleScriptHelper::pptStop()
                                                 : SLAppleScriptHelper::pptPlay());
        } else {
            UTLogDebug("Neither keynote or PPT is open");
        }
    });
}
