#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The texts line by line, as the applications expect them: every blank counts.
struct Text {
    const char* name;
    std::string (*accessor)();
    std::vector<std::string> lines;
};

const std::vector<Text>& texts() {
    static const std::vector<Text> all = {
        {"keynoteIsOpenOrNot",
         &SLAppleScriptHelper::keynoteIsOpenOrNot,
         {"", "    set appID to \"com.apple.iWork.Keynote\" ", "    -- check if the application exists ",
          "    set doesExist to false ", "    try ",
          "        tell application \"Finder\" to get application file id appID ",
          "        set doesExist to true ", "    end try ", "    ",
          "    if doesExist is false then return false ", "    ",
          "    -- check if the application is running and has a document ",
          "    if running of application id appID is true then ",
          "        tell application id appID to return (exists document 1) ", "    else ",
          "        return false ", "    end if ", "    "}},
        {"keynoteIsPlayingOrNot",
         &SLAppleScriptHelper::keynoteIsPlayingOrNot,
         {"", "    if running of application \"Keynote\" is true then ",
          "        tell application \"Keynote\" to return playing", "    else ", "        return false ",
          "    end if ", "    "}},
        {"keynotePlay",
         &SLAppleScriptHelper::keynotePlay,
         {"", "    if running of application \"Keynote\" is true then ",
          "        tell application \"Keynote\" ", "            activate ", "            try ",
          "                if playing is false then start the front document ", "            end try ",
          "        end tell ", "    end if"}},
        {"keynoteStop",
         &SLAppleScriptHelper::keynoteStop,
         {"", "    -- IF KEYNOTE IS ACTIVE AND PLAYING THEN STOP IT ",
          "    if running of application \"Keynote\" is true then ", "        tell application \"Keynote\" ",
          "            if playing is true then stop the front document ", "        end tell ", "    end if ",
          "    "}},
        {"keynoteBlack",
         &SLAppleScriptHelper::keynoteBlack,
         {"", "    -- IF KEYNOTE IS ACTIVE AND PLAYING THEN SHOW BLANK SLIDE IT, JUST PRESS KEYBOARD `b' ",
          "    if running of application \"Keynote\" is true then ", "        tell application \"Keynote\" ",
          "            if playing of application \"Keynote\" is true then ",
          "                tell application \"System Events\" ",
          "                    tell process \"Keynote\" to keystroke \"b\" ", "                end tell ",
          "            end if ", "        end tell ", "    end if ", "    "}},
        {"pptIsInstalledOrNot",
         &SLAppleScriptHelper::pptIsInstalledOrNot,
         {"", "    set appID to \"com.microsoft.Powerpoint\" ", "    -- check if the application exists ",
          "    set doesExist to false ", "    try ",
          "        tell application \"Finder\" to get application file id appID ",
          "        set doesExist to true ", "    end try ", "    ", "    return doesExist ", "    "}},
        {"pptVersion",
         &SLAppleScriptHelper::pptVersion,
         {"", "    tell application \"Microsoft PowerPoint\" ", "        set ver to version ",
          "    end tell ", "    return ver ", "    "}},
        {"pptIsOpenOrNot",
         &SLAppleScriptHelper::pptIsOpenOrNot,
         {"", "    -- check if the application is running ",
          "    if running of application \"Microsoft PowerPoint\" is true then ",
          "        tell application \"Microsoft PowerPoint\" to return (exists document window 1) ",
          "    else ", "        return false ", "    end if ", "    "}},
        {"pptIsPlayingOrNot",
         &SLAppleScriptHelper::pptIsPlayingOrNot,
         {"", "    if running of application \"Microsoft PowerPoint\" is true then ",
          "        tell application \"Microsoft PowerPoint\" ",
          "            set slideState to slide state of slide show view of slide show window of active "
          "presentation ",
          "            set isPlaying to slideState is slide show state running or slideState is slide show "
          "state black screen or slideState is slide show state white screen or slideState is slide show "
          "state paused ",
          "            return isPlaying ", "        end tell ", "    else ", "        return false ",
          "    end if ", "    "}},
        {"pptIsFrontmost",
         &SLAppleScriptHelper::pptIsFrontmost,
         {"", "    tell application \"System Events\" ",
          "        set frontmostProcess to first process where it is frontmost ",
          "        return name of frontmostProcess is \"Microsoft PowerPoint\" ", "    end tell ", "    "}},
        {"pptPlay",
         &SLAppleScriptHelper::pptPlay,
         {"", "    if running of application \"Microsoft PowerPoint\" is true then ",
          "        tell application \"Microsoft PowerPoint\" ", "            activate ",
          "            tell application \"System Events\" ",
          "                tell process \"Microsoft PowerPoint\" to keystroke return using {command down} ",
          "            end tell ", "        end tell ", "    end if ", "    "}},
        {"pptStop",
         &SLAppleScriptHelper::pptStop,
         {"",
          "    -- IF POWER POINT IS ACTIVE AND PLAYING THEN STOP IT ",
          "    if running of application \"Microsoft PowerPoint\" is true then ",
          "        tell application \"Microsoft PowerPoint\" ",
          "            set slideState to slide state of slide show view of slide show window of active "
          "presentation ",
          "            set isPlaying to slideState is slide show state running or slideState is slide show "
          "state black screen or slideState is slide show state white screen ",
          "            if isPlaying then ",
          "                exit slide show slide show view of slide show window of active presentation ",
          "            end if ",
          "            set isPaused to slideState is slide show state paused ",
          "            if isPaused then ",
          "                activate ",
          "                ",
          "                -- wait for it to be ready after activate ",
          "                delay 0.5 ",
          "                exit slide show slide show view of slide show window of active presentation ",
          "            end if ",
          "        end tell ",
          "    end if ",
          "    "}},
        {"pptBlack",
         &SLAppleScriptHelper::pptBlack,
         {"", "    if running of application \"Microsoft PowerPoint\" is true then ",
          "        tell application \"Microsoft PowerPoint\" ",
          "            set slideState to slide state of slide show view of slide show window of active "
          "presentation ",
          "            set isPlaying to slideState is slide show state running or slideState is slide show "
          "state black screen or slideState is slide show state white screen or slideState is slide show "
          "state paused ",
          "            if isPlaying then ", "                activate ", "                delay 0.1 ",
          "                ",
          "                tell application \"System Events\" to tell process \"Microsoft PowerPoint\" ",
          "                    keystroke \"b\" ", "                end tell ", "            else ",
          "            ", "            end if ", "        end tell ", "    end if ", "    "}},
        {"pptPointerModeAuto",
         &SLAppleScriptHelper::pptPointerModeAuto,
         {"",
          "    -- IF POWER POINT IS ACTIVE AND PLAYING THEN SHOW/HIDE A BLANK SLIDE IT, JUST PRESS KEYBOARD "
          "`u' ",
          "    tell application \"System Events\" ", "        tell process \"Microsoft PowerPoint\" ",
          "            keystroke \"u\" using {command down} ", "        end tell ", "    end tell ", "    "}},
        {"pptPointerModePaint",
         &SLAppleScriptHelper::pptPointerModePaint,
         {"", "    tell application \"System Events\" ", "        tell process \"Microsoft PowerPoint\" ",
          "            keystroke \"p\" using {command down} ", "        end tell ", "    end tell ", "    "}},
    };
    return all;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

TEST(ScriptTexts, AreTheFifteenTextsByteForByte) {
    ASSERT_EQ(texts().size(), 15u);
    for (const Text& text : texts()) {
        const std::string actual = text.accessor();
        EXPECT_EQ(actual, joined(text.lines)) << text.name;
        EXPECT_EQ(actual.front(), '\n') << text.name;
        EXPECT_NE(actual.back(), '\n') << text.name;
    }
}

TEST(ScriptTexts, EveryTextCompiles) {
    for (const Text& text : texts()) {
        SLScriptError error;
        EXPECT_TRUE(SLScriptParser::compile(text.accessor(), error).has_value())
            << text.name << ": " << error.message.value_or("");
    }
}
