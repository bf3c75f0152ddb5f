#include "ScenarioPlayer.h"
#include "input/SLInputState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

TEST(SLInputState, ButtonModeFlagIsOnForBlackoutAndSlideShowOnly) {
    SLInputState state;
    for (uint64_t setting : {0ull, 1ull, 2ull, 3ull, 4ull, 7ull, 4294967296ull, 4294967297ull}) {
        SLSetButtonModeFlagForButtonSetting(setting, state);
        EXPECT_EQ(state.buttonModeFlag, setting == 0 || setting == 1 ? 1 : 0) << setting;
    }
}

TEST(ScenarioPlayer, RefusesMalformedLinesWithAMessageNamingTheLine) {
    QTemporaryDir folder;
    VirtualPresenter presenter(folder.path().toStdString(), "scenario");
    char* text = nullptr;
    size_t size = 0;
    std::FILE* errors = open_memstream(&text, &size);
    ScenarioPlayer player(presenter, stdout, errors);
    const char* refused[] = {"battery 300", "battery",  "firmware ABC", "identity x", "wait 5",
                             "wait 5s",     "hot long", "pointer",      "jump",       "pair now"};
    int line = 0;
    for (const char* command : refused)
        EXPECT_FALSE(player.play(command, ++line)) << command;
    EXPECT_TRUE(player.play("# only a comment", ++line));
    EXPECT_TRUE(player.play("   ", ++line));
    std::fclose(errors);
    const std::string messages(text, size);
    std::free(text);
    EXPECT_NE(messages.find("line 1: battery wants a level 0..255, not '300'"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("line 9: unknown command 'jump'"), std::string::npos) << messages;
    EXPECT_FALSE(presenter.plugged());
}

TEST(ScenarioPlayer, RefusesMalformedMotionCommandsAndTakesTheSettingsOnes) {
    QTemporaryDir folder;
    VirtualPresenter presenter(folder.path().toStdString(), "motion");
    char* text = nullptr;
    size_t size = 0;
    std::FILE* errors = open_memstream(&text, &size);
    ScenarioPlayer player(presenter, stdout, errors);
    const char* refused[] = {
        "rate 5",  "rate fast", "aim 10 0", "aim 10 0 in 500ms", "aim 200 0 over 1ms", "aim 10 0 over 5s",
        "roll 90", "rest",      "rest 2s",  "noise maybe",       "bias 1 2",           "bias 1 2 x"};
    int line = 0;
    for (const char* command : refused)
        EXPECT_FALSE(player.play(command, ++line)) << command;
    for (const char* command : {"rate 100", "noise off", "noise on", "bias 0.5 -0.5 0.25"})
        EXPECT_TRUE(player.play(command, ++line)) << command;
    std::fclose(errors);
    const std::string messages(text, size);
    std::free(text);
    EXPECT_NE(messages.find("line 3: aim wants 'aim RIGHT UP over Nms'"), std::string::npos) << messages;
    EXPECT_NE(messages.find("line 9: rest wants a duration like 'rest 300ms'"), std::string::npos)
        << messages;
    EXPECT_FALSE(presenter.plugged());
}
