#include "platform/core/SLEvdevKeys.h"
#include "platform/session/SLWaylandDesktopWindows.h"
#include "platform/session/SystemKeys.h"
#include "platform/session/SystemScreenGrabber.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

SLSession wayland(const char* desktop, bool keyboard, bool screencopy) {
    SLSession s = SLSession::from("wayland-1", "wayland", desktop);
    s.virtualKeyboard = keyboard;
    s.screencopy = screencopy;
    return s;
}

SLSession kde(bool fakeInput) {
    SLSession s = wayland("KDE", false, false);
    s.kdeFakeInput = fakeInput;
    return s;
}

class RecordingKeys : public KeyInjector {
  public:
    explicit RecordingKeys(std::vector<std::string>& typed) : typed_(typed) {}
    bool sendKey(const std::string& key, const std::vector<std::string>&) override {
        typed_.push_back(key);
        return true;
    }

  private:
    std::vector<std::string>& typed_;
};

// An X server that sees one window, of process 10.
class OneXWindow : public DesktopWindows {
  public:
    std::optional<int> activeProcess() override { return 10; }
    bool hasWindow(int pid, const std::string&) override { return pid == 10; }
    bool activate(int pid, const std::string&) override { return pid == 10; }
    bool sendKey(const std::string&, const std::vector<std::string>&) override {
        ++xKeys;
        return true;
    }
    int xKeys = 0;
};

} // namespace

TEST(SLChooseKeyBackend, KeysFollowTheCursorsRule) {
    const SLSession x11 = SLSession::from("", "x11", "XFCE");
    struct Case {
        const char* name;
        SLSession session;
        const char* platform;
        bool xtest;
        bool uinput;
        SLKeyBackend expected;
    };
    const Case cases[] = {
        {"X11", x11, "xcb", true, true, SLKeyBackend::XTest},
        {"X11 without XTest", x11, "xcb", false, true, SLKeyBackend::UInput},
        // XWayland's XTest keys reach only X applications.
        {"Wayland through XWayland", wayland("", false, false), "xcb", true, true, SLKeyBackend::UInput},
        {"Wayland, no uinput", wayland("", false, false), "xcb", true, false, SLKeyBackend::None},
        // Mutter's remote desktop needs no permission; uinput only when it is missing.
        {"GNOME", wayland("GNOME", false, false), "xcb", true, true, SLKeyBackend::GnomeRemoteDesktop},
        {"GNOME, no uinput", wayland("GNOME", false, false), "wayland", false, false,
         SLKeyBackend::GnomeRemoteDesktop},
        {"sway", wayland("sway", true, true), "xcb", true, true, SLKeyBackend::WlrVirtualKeyboard},
        {"KDE", kde(true), "xcb", true, true, SLKeyBackend::KdeFakeInput},
        {"KDE, no desktop entry", kde(false), "wayland", false, true, SLKeyBackend::UInput},
        {"KDE, no desktop entry, no uinput", kde(false), "wayland", false, false, SLKeyBackend::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SLChooseKeyBackend(c.session, QString::fromLatin1(c.platform), c.xtest, c.uinput),
                  c.expected);
    }
}

TEST(SLChooseGrabBackend, PicturesComeFromTheXServerOnlyInAnX11SessionElseTheCompositor) {
    EXPECT_EQ(SLChooseGrabBackend(SLSession::from("", "x11", ""), "xcb"), SLGrabBackend::Qt);
    EXPECT_EQ(SLChooseGrabBackend(SLSession::from("", "x11", ""), "offscreen"), SLGrabBackend::None);
    // XWayland's pictures are black wherever a native window shows.
    EXPECT_EQ(SLChooseGrabBackend(wayland("", false, false), "xcb"), SLGrabBackend::None);
    EXPECT_EQ(SLChooseGrabBackend(wayland("GNOME", false, false), "xcb"), SLGrabBackend::GnomePortal);
    EXPECT_EQ(SLChooseGrabBackend(wayland("sway", true, true), "xcb"), SLGrabBackend::WlrScreencopy);
    EXPECT_TRUE(SLGrabUnavailableMessage(wayland("GNOME", false, false)).contains(QLatin1String("GNOME")));
    // KWin's screenshot service, whether or not fake input is offered.
    EXPECT_EQ(SLChooseGrabBackend(kde(false), "xcb"), SLGrabBackend::KWinScreenShot);
    EXPECT_EQ(SLChooseGrabBackend(kde(true), "wayland"), SLGrabBackend::KWinScreenShot);
    EXPECT_TRUE(SLGrabUnavailableMessage(kde(true)).contains(QLatin1String("KWin's screenshot service")));
}

TEST(SLEvdevKeyStrokeFor, KeysAreUSKeyboardCodesWithModifiersFirst) {
    using Codes = std::vector<uint16_t>;
    struct Case {
        const char* key;
        std::vector<std::string> modifiers;
        std::optional<Codes> expected;
    };
    const Case cases[] = {
        {"b", {}, Codes{KEY_B}},
        {"P", {}, Codes{KEY_LEFTSHIFT, KEY_P}},
        {"?", {}, Codes{KEY_LEFTSHIFT, KEY_SLASH}},
        {"5", {"ctrl"}, Codes{KEY_LEFTCTRL, KEY_5}},
        {"P", {"shift", "ctrl"}, Codes{KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_P}}, // Shift once
        {"F5", {"shift"}, Codes{KEY_LEFTSHIFT, KEY_F5}},
        {"Page_Down", {}, Codes{KEY_PAGEDOWN}},
        {"Next", {}, Codes{KEY_PAGEDOWN}},
        {"Escape", {"super", "alt"}, Codes{KEY_LEFTMETA, KEY_LEFTALT, KEY_ESC}},
        {"space", {}, Codes{KEY_SPACE}},
        {"\xc3\xa9", {}, std::nullopt}, // no US key types it
        {"F13", {}, std::nullopt},
        {"b", {"hyper"}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<SLEvdevKeyStroke> stroke = SLEvdevKeyStrokeFor(c.key, c.modifiers);
        ASSERT_EQ(stroke.has_value(), c.expected.has_value());
        if (stroke) {
            EXPECT_EQ(stroke->codes, *c.expected);
        }
    }
    for (uint16_t code : {KEY_LEFTSHIFT, KEY_PAGEDOWN, KEY_F12, KEY_Z})
        EXPECT_TRUE(std::binary_search(SLEvdevKeyCodesUsed().begin(), SLEvdevKeyCodesUsed().end(), code));
}

TEST(SLWaylandDesktopWindows, KeysGoThroughTheInjectorAndNativeWindowsAreTakenOnTrust) {
    std::vector<std::string> typed;
    auto x = std::make_shared<OneXWindow>();
    SLWaylandDesktopWindows windows(x, std::make_unique<RecordingKeys>(typed));
    EXPECT_TRUE(windows.sendKey("F5", {}));
    EXPECT_EQ(typed, std::vector<std::string>{"F5"});
    EXPECT_EQ(x->xKeys, 0) << "XWayland's keys would reach X windows only";

    EXPECT_TRUE(windows.hasWindow(10, "")) << "seen by the X server";
    EXPECT_TRUE(windows.hasWindow(42, "")) << "a native window the X server cannot see";
    EXPECT_TRUE(windows.activate(42, ""));
    EXPECT_FALSE(windows.hasWindow(0, "")) << "no process, no window";

    SLWaylandDesktopWindows keyless(nullptr, nullptr);
    EXPECT_FALSE(keyless.sendKey("F5", {})) << "no way to type is a failure, not a silent success";
    EXPECT_EQ(keyless.activeProcess(), std::nullopt);
}
