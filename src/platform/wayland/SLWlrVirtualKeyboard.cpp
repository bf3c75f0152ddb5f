#include "platform/wayland/SLWlrVirtualKeyboard.h"

#include "log/UTLog.h"
#include "platform/core/SLEvdevKeys.h"
#include "platform/wayland/SLWaylandConnection.h"

#include "virtual-keyboard-client.h"
#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

uint32_t now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// wl_keyboard's keymap format and key states.
constexpr uint32_t kXkbV1 = 1;
constexpr uint32_t kReleased = 0;
constexpr uint32_t kPressed = 1;

// A sealed memory file holding the keymap with its terminating zero, as the protocol wants it.
int keymapFile(size_t& size) {
    const char* text = SLWlrVirtualKeyboard::keymap();
    size = std::strlen(text) + 1;
    const int fd = memfd_create("stagelume-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::write(fd, text, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The modifier a key code holds, as a mask of the keymap's real modifiers (Shift, Control, Mod1
// for Alt, Mod4 for Super); 0 for other keys.
uint32_t modifierMask(uint16_t code) {
    switch (code) {
    case KEY_LEFTSHIFT:
        return 1u << 0;
    case KEY_LEFTCTRL:
        return 1u << 2;
    case KEY_LEFTALT:
        return 1u << 3;
    case KEY_LEFTMETA:
        return 1u << 6;
    default:
        return 0;
    }
}

} // namespace

const char* SLWlrVirtualKeyboard::keymap() {
    return "xkb_keymap {\n"
           "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
           "  xkb_types { include \"complete\" };\n"
           "  xkb_compat { include \"complete\" };\n"
           "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
           "};\n";
}

std::unique_ptr<SLWlrVirtualKeyboard> SLWlrVirtualKeyboard::create(SLWaylandConnection& connection) {
    zwp_virtual_keyboard_manager_v1* manager = connection.virtualKeyboardManager();
    if (manager == nullptr || connection.seat() == nullptr)
        return nullptr;
    size_t size = 0;
    const int fd = keymapFile(size);
    if (fd < 0) {
        UTLogWarn("Cannot hand the virtual keyboard its keymap: %@", std::strerror(errno));
        return nullptr;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, connection.seat());
    zwp_virtual_keyboard_v1_keymap(keyboard, kXkbV1, fd, static_cast<uint32_t>(size));
    ::close(fd); // sent with the request
    connection.flush();
    return std::unique_ptr<SLWlrVirtualKeyboard>(new SLWlrVirtualKeyboard(connection, keyboard));
}

SLWlrVirtualKeyboard::SLWlrVirtualKeyboard(SLWaylandConnection& connection, zwp_virtual_keyboard_v1* keyboard)
    : connection_(connection), keyboard_(keyboard) {}

SLWlrVirtualKeyboard::~SLWlrVirtualKeyboard() {
    zwp_virtual_keyboard_v1_destroy(keyboard_);
    connection_.flush();
}

bool SLWlrVirtualKeyboard::sendKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(key, modifiers);
    if (!stroke)
        return false;
    // The compositor takes the modifiers' state as we tell it, not from the modifier keys.
    uint32_t held = 0;
    for (uint16_t code : stroke->codes) {
        zwp_virtual_keyboard_v1_key(keyboard_, now(), code, kPressed);
        if (const uint32_t mask = modifierMask(code)) {
            held |= mask;
            zwp_virtual_keyboard_v1_modifiers(keyboard_, held, 0, 0, 0);
        }
    }
    for (auto it = stroke->codes.rbegin(); it != stroke->codes.rend(); ++it) {
        zwp_virtual_keyboard_v1_key(keyboard_, now(), *it, kReleased);
        if (const uint32_t mask = modifierMask(*it)) {
            held &= ~mask;
            zwp_virtual_keyboard_v1_modifiers(keyboard_, held, 0, 0, 0);
        }
    }
    connection_.flush();
    return true;
}
