#include "input/SLInputState.h"

SLInputState& SLInputState::shared() {
    static SLInputState state;
    return state;
}

void SLSetButtonModeFlagForButtonSetting(uint64_t buttonSetting, SLInputState& state) {
    state.buttonModeFlag.store(buttonSetting == 0 || buttonSetting == 1 ? 1 : 0);
}
