// The screenshot program (tools/dev.sh screenshots) shows each control as a user sees it: its
// keyboard-focus pictures carry the ring, at the ratio it runs at (this program also runs at 2).
#include "ui/controls/SLKeyboardFocus.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool nearRingColour(const QColor& c) {
    const QColor ring = SLKeyboardFocus::ringColor();
    return std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green()) +
               std::abs(c.blue() - ring.blue()) <
           40;
}

int ringColoured(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += nearRingColour(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

TEST(Screenshots, EveryKeyboardFocusPictureShowsTheRing) {
    QTemporaryDir out;
    QProcess shots;
    shots.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shots.start(STAGELUME_SCREENSHOTS, {out.path()});
    ASSERT_TRUE(shots.waitForFinished(120000));
    ASSERT_EQ(shots.exitCode(), 0);
    const struct {
        const char* focused;
        const char* without;
    } pictures[] = {
        {"round_button_keyboard_focus", "round_button_idle"},
        {"alert_button_keyboard_focus", "alert_button_idle"},
        {"tab_button_keyboard_focus", "tab_button_idle"},
        {"option_button_keyboard_focus", "option_button_idle"},
        {"image_button_keyboard_focus", "image_button_idle"},
        {"hyperlink_button_keyboard_focus", "hyperlink_button_idle"},
        {"slider_ticks_keyboard_focus", "slider_ticks"},
    };
    for (const auto& p : pictures) {
        const QImage focused(out.filePath(QString(p.focused) + ".png"));
        const QImage without(out.filePath(QString(p.without) + ".png"));
        ASSERT_FALSE(focused.isNull()) << p.focused;
        ASSERT_EQ(focused.size(), without.size()) << p.focused;
        // The ring runs around the control (the slider's knob) two points wide: fifty points at
        // the least, around the smallest (the knob, at ratio 1).
        const int ratio = std::max(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
        EXPECT_GT(ringColoured(focused) - ringColoured(without), 50 * ratio * ratio)
            << p.focused << ": " << ringColoured(focused) << " ring-coloured pixels, "
            << ringColoured(without) << " without the focus";
    }
}
