#include "SLInputState.h"

SLInputState& SLInputState::shared() {
    static SLInputState state;
    return state;
}

void SLSetButtonModeFlagForButtonSetting(int buttonSetting, SLInputState& state) {
    state.buttonModeFlag.store(buttonSetting == 0 || buttonSetting == 1 ? 1 : 0);
}
