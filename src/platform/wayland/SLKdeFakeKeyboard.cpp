#include "platform/wayland/SLKdeFakeKeyboard.h"

#include "platform/core/SLEvdevKeys.h"

#include "platform/wayland/SLKdeFakeInputAccess.h"
#include "platform/wayland/SLWaylandConnection.h"

#include "kde-fake-input-client.h"
#include <wayland-client.h>

std::unique_ptr<SLKdeFakeKeyboard> SLKdeFakeKeyboard::create(SLWaylandConnection& connection) {
    if (!SLAuthenticateKdeFakeInput(connection, ORG_KDE_KWIN_FAKE_INPUT_KEYBOARD_KEY_SINCE_VERSION))
        return nullptr;
    return std::unique_ptr<SLKdeFakeKeyboard>(new SLKdeFakeKeyboard(connection));
}

bool SLKdeFakeKeyboard::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke)
        return false;
    const std::vector<uint16_t>& codes = stroke->codes;
    org_kde_kwin_fake_input* input = connection_.fakeInput();
    for (uint16_t code : codes)
        org_kde_kwin_fake_input_keyboard_key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        org_kde_kwin_fake_input_keyboard_key(input, *code, WL_KEYBOARD_KEY_STATE_RELEASED);
    connection_.flush();
    return true;
}
