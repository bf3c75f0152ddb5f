#include "ScenarioPlayer.h"
#include "SLInputState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

TEST(SLInputState, ButtonModeFlagIsOnForBlackoutAndSlideShowOnly) {
    SLInputState state;
    for (int setting : {0, 1, 2, 3, 4, 7, -1}) {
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
    const char* refused[] = {"battery 300", "battery", "firmware ABC", "identity x", "wait 5", "wait 5s",
                             "hot long",    "pointer", "jump",         "pair now"};
    int line = 0;
    for (const char* command : refused)
        EXPECT_FALSE(player.play(command, ++line)) << command;
    EXPECT_TRUE(player.play("# only a comment", ++line));
    EXPECT_TRUE(player.play("   ", ++line));
    std::fclose(errors);
    const std::string messages(text, size);
    std::free(text);
    EXPECT_NE(messages.find("line 1: battery wants a level 0..255, not '300'"), std::string::npos) << messages;
    EXPECT_NE(messages.find("line 9: unknown command 'jump'"), std::string::npos) << messages;
    EXPECT_FALSE(presenter.plugged());
}
