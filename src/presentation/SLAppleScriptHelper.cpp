#include "presentation/SLAppleScriptHelper.h"

#include "log/UTLog.h"
#include "presentation/SLPresentationWorker.h"
#include "presentation/SLScriptRunner.h"

namespace {

// The texts are the protocol with the applications: byte for byte as they stand, each beginning
// with a line feed, most lines ending in a blank, none ending in a line feed.

const char* const kKeynoteIsOpenOrNot =
    "\n"
    "    set appID to \"com.apple.iWork.Keynote\" \n"
    "    -- check if the application exists \n"
    "    set doesExist to false \n"
    "    try \n"
    "        tell application \"Finder\" to get application file id appID \n"
    "        set doesExist to true \n"
    "    end try \n"
    "    \n"
    "    if doesExist is false then return false \n"
    "    \n"
    "    -- check if the application is running and has a document \n"
    "    if running of application id appID is true then \n"
    "        tell application id appID to return (exists document 1) \n"
    "    else \n"
    "        return false \n"
    "    end if \n"
    "    ";

const char* const kKeynoteIsPlayingOrNot = "\n"
                                           "    if running of application \"Keynote\" is true then \n"
                                           "        tell application \"Keynote\" to return playing\n"
                                           "    else \n"
                                           "        return false \n"
                                           "    end if \n"
                                           "    ";

const char* const kKeynotePlay = "\n"
                                 "    if running of application \"Keynote\" is true then \n"
                                 "        tell application \"Keynote\" \n"
                                 "            activate \n"
                                 "            try \n"
                                 "                if playing is false then start the front document \n"
                                 "            end try \n"
                                 "        end tell \n"
                                 "    end if";

const char* const kKeynoteStop = "\n"
                                 "    -- IF KEYNOTE IS ACTIVE AND PLAYING THEN STOP IT \n"
                                 "    if running of application \"Keynote\" is true then \n"
                                 "        tell application \"Keynote\" \n"
                                 "            if playing is true then stop the front document \n"
                                 "        end tell \n"
                                 "    end if \n"
                                 "    ";

const char* const kKeynoteBlack =
    "\n"
    "    -- IF KEYNOTE IS ACTIVE AND PLAYING THEN SHOW BLANK SLIDE IT, JUST PRESS KEYBOARD `b' \n"
    "    if running of application \"Keynote\" is true then \n"
    "        tell application \"Keynote\" \n"
    "            if playing of application \"Keynote\" is true then \n"
    "                tell application \"System Events\" \n"
    "                    tell process \"Keynote\" to keystroke \"b\" \n"
    "                end tell \n"
    "            end if \n"
    "        end tell \n"
    "    end if \n"
    "    ";

const char* const kPptIsInstalledOrNot =
    "\n"
    "    set appID to \"com.microsoft.Powerpoint\" \n"
    "    -- check if the application exists \n"
    "    set doesExist to false \n"
    "    try \n"
    "        tell application \"Finder\" to get application file id appID \n"
    "        set doesExist to true \n"
    "    end try \n"
    "    \n"
    "    return doesExist \n"
    "    ";

const char* const kPptVersion = "\n"
                                "    tell application \"Microsoft PowerPoint\" \n"
                                "        set ver to version \n"
                                "    end tell \n"
                                "    return ver \n"
                                "    ";

const char* const kPptIsOpenOrNot =
    "\n"
    "    -- check if the application is running \n"
    "    if running of application \"Microsoft PowerPoint\" is true then \n"
    "        tell application \"Microsoft PowerPoint\" to return (exists document window 1) \n"
    "    else \n"
    "        return false \n"
    "    end if \n"
    "    ";

const char* const kPptIsPlayingOrNot =
    "\n"
    "    if running of application \"Microsoft PowerPoint\" is true then \n"
    "        tell application \"Microsoft PowerPoint\" \n"
    "            set slideState to slide state of slide show view of slide show window of active "
    "presentation \n"
    "            set isPlaying to slideState is slide show state running or slideState is slide show state "
    "black screen or slideState is slide show state white screen or slideState is slide show state paused \n"
    "            return isPlaying \n"
    "        end tell \n"
    "    else \n"
    "        return false \n"
    "    end if \n"
    "    ";

const char* const kPptIsFrontmost = "\n"
                                    "    tell application \"System Events\" \n"
                                    "        set frontmostProcess to first process where it is frontmost \n"
                                    "        return name of frontmostProcess is \"Microsoft PowerPoint\" \n"
                                    "    end tell \n"
                                    "    ";

const char* const kPptPlay =
    "\n"
    "    if running of application \"Microsoft PowerPoint\" is true then \n"
    "        tell application \"Microsoft PowerPoint\" \n"
    "            activate \n"
    "            tell application \"System Events\" \n"
    "                tell process \"Microsoft PowerPoint\" to keystroke return using {command down} \n"
    "            end tell \n"
    "        end tell \n"
    "    end if \n"
    "    ";

const char* const kPptStop =
    "\n"
    "    -- IF POWER POINT IS ACTIVE AND PLAYING THEN STOP IT \n"
    "    if running of application \"Microsoft PowerPoint\" is true then \n"
    "        tell application \"Microsoft PowerPoint\" \n"
    "            set slideState to slide state of slide show view of slide show window of active "
    "presentation \n"
    "            set isPlaying to slideState is slide show state running or slideState is slide show state "
    "black screen or slideState is slide show state white screen \n"
    "            if isPlaying then \n"
    "                exit slide show slide show view of slide show window of active presentation \n"
    "            end if \n"
    "            set isPaused to slideState is slide show state paused \n"
    "            if isPaused then \n"
    "                activate \n"
    "                \n"
    "                -- wait for it to be ready after activate \n"
    "                delay 0.5 \n"
    "                exit slide show slide show view of slide show window of active presentation \n"
    "            end if \n"
    "        end tell \n"
    "    end if \n"
    "    ";

const char* const kPptBlack =
    "\n"
    "    if running of application \"Microsoft PowerPoint\" is true then \n"
    "        tell application \"Microsoft PowerPoint\" \n"
    "            set slideState to slide state of slide show view of slide show window of active "
    "presentation \n"
    "            set isPlaying to slideState is slide show state running or slideState is slide show state "
    "black screen or slideState is slide show state white screen or slideState is slide show state paused \n"
    "            if isPlaying then \n"
    "                activate \n"
    "                delay 0.1 \n"
    "                \n"
    "                tell application \"System Events\" to tell process \"Microsoft PowerPoint\" \n"
    "                    keystroke \"b\" \n"
    "                end tell \n"
    "            else \n"
    "            \n"
    "            end if \n"
    "        end tell \n"
    "    end if \n"
    "    ";

const char* const kPptPointerModeAuto =
    "\n"
    "    -- IF POWER POINT IS ACTIVE AND PLAYING THEN SHOW/HIDE A BLANK SLIDE IT, JUST PRESS KEYBOARD `u' \n"
    "    tell application \"System Events\" \n"
    "        tell process \"Microsoft PowerPoint\" \n"
    "            keystroke \"u\" using {command down} \n"
    "        end tell \n"
    "    end tell \n"
    "    ";

const char* const kPptPointerModePaint = "\n"
                                         "    tell application \"System Events\" \n"
                                         "        tell process \"Microsoft PowerPoint\" \n"
                                         "            keystroke \"p\" using {command down} \n"
                                         "        end tell \n"
                                         "    end tell \n"
                                         "    ";

} // namespace

std::optional<SLScriptValue> SLAppleScriptHelper::runProcess(const std::string& source,
                                                             std::optional<std::string>* errorDescription) {
    // The runner and the bridges behind it belong to the presentation worker; a caller elsewhere
    // waits there for its turn.
    SLScriptAnswer answer;
    SLPresentationWorker::current().runAndWait([&] { answer = SLScriptRunner::current().run(source); });
    if (!answer.failed())
        return std::move(answer.value);
    if (answer.error->message) {
        UTTagLogDebug(UTLogTagPresentation, "script failed: %@", *answer.error->message);
        if (errorDescription)
            *errorDescription = answer.error->message;
    }
    return std::nullopt;
}

bool SLAppleScriptHelper::booleanOf(const std::string& source) {
    std::optional<std::string> ignored;
    const std::optional<SLScriptValue> result = runProcess(source, &ignored);
    return result && result->booleanValue();
}

bool SLAppleScriptHelper::isKeynoteOpen() {
    return booleanOf(keynoteIsOpenOrNot());
}

bool SLAppleScriptHelper::isKeynotePlay() {
    return booleanOf(keynoteIsPlayingOrNot());
}

// Not installed: no is the answer and PowerPoint is never addressed.
bool SLAppleScriptHelper::isPPTOpen() {
    return booleanOf(pptIsInstalledOrNot()) && booleanOf(pptIsOpenOrNot());
}

std::optional<std::string> SLAppleScriptHelper::getPPTVersion() {
    if (!booleanOf(pptIsInstalledOrNot()))
        return std::nullopt;
    std::optional<std::string> ignored;
    const std::optional<SLScriptValue> result = runProcess(pptVersion(), &ignored);
    return result ? result->stringValue() : std::nullopt;
}

bool SLAppleScriptHelper::isPPTPlay() {
    return booleanOf(pptIsPlayingOrNot());
}

bool SLAppleScriptHelper::isPPTFrontmost() {
    return booleanOf(pptIsFrontmost());
}

std::string SLAppleScriptHelper::keynoteIsOpenOrNot() {
    return kKeynoteIsOpenOrNot;
}

std::string SLAppleScriptHelper::keynoteIsPlayingOrNot() {
    return kKeynoteIsPlayingOrNot;
}

std::string SLAppleScriptHelper::keynotePlay() {
    return kKeynotePlay;
}

std::string SLAppleScriptHelper::keynoteStop() {
    return kKeynoteStop;
}

std::string SLAppleScriptHelper::keynoteBlack() {
    return kKeynoteBlack;
}

std::string SLAppleScriptHelper::pptIsInstalledOrNot() {
    return kPptIsInstalledOrNot;
}

std::string SLAppleScriptHelper::pptVersion() {
    return kPptVersion;
}

std::string SLAppleScriptHelper::pptIsOpenOrNot() {
    return kPptIsOpenOrNot;
}

std::string SLAppleScriptHelper::pptIsPlayingOrNot() {
    return kPptIsPlayingOrNot;
}

std::string SLAppleScriptHelper::pptIsFrontmost() {
    return kPptIsFrontmost;
}

std::string SLAppleScriptHelper::pptPlay() {
    return kPptPlay;
}

std::string SLAppleScriptHelper::pptStop() {
    return kPptStop;
}

std::string SLAppleScriptHelper::pptBlack() {
    return kPptBlack;
}

std::string SLAppleScriptHelper::pptPointerModeAuto() {
    return kPptPointerModeAuto;
}

std::string SLAppleScriptHelper::pptPointerModePaint() {
    return kPptPointerModePaint;
}
