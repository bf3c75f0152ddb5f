// Renders every control of the UI kit in each of its states, the alert dialog and the progress
// window, the settings window's pages and the tutorial into PNG files, offscreen, in the user's language and
// at the screen's pixel ratio.

#include "ui/controls/SLBorderView.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLImageButton.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/controls/SLViewController.h"
#include "ui/controls/UTSlider.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLAlertViewController.h"
#include "ui/windows/SLProgressView.h"
#include "ui/windows/SLProgressViewController.h"
#include "ui/windows/SLProgressWindow.h"
#include "ui/windows/SLProgressWindowController.h"

#include "SettingsScreenshots.h"
#include "localization/SLLocalizedStringManager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString outDir;
int written = 0;

void save(QWidget& widget, const QString& name) {
    const QString path = outDir + "/" + name + ".png";
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        ++written;
}

// A control on the theme's background, so its edges show as they do on a page.
template <typename Control> struct Stage {
    SLViewController page{"Stage"};
    Control* control = new Control;
    explicit Stage(QSize size) {
        page.setBackgroundColor(SLTheme::themeBackgroundColor());
        auto* layout = new QHBoxLayout(&page);
        layout->setContentsMargins(8, 8, 8, 8);
        control->setFixedSize(size);
        layout->addWidget(control);
        page.show();
    }
};

void pressOutside(SLButton* button) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent out(QEvent::MouseMove, QPointF(-40, 5), button->mapToGlobal(QPointF(-40, 5)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &out);
}

using State = std::pair<const char*, std::function<void(SLButton*)>>;

// The focus as the Tab key gives it: the window active, the ring showing. Activating the window
// already gave its first control the focus, without the ring (no key brought it there), and a
// control that has the focus hears nothing of it being given again: the focus leaves it first.
void focusByKeyboard(QWidget* control) {
    QWidget* top = control->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    control->setFocus(Qt::TabFocusReason);
}

const std::vector<State>& buttonStates() {
    static const std::vector<State> states = {
        {"idle", [](SLButton*) {}},
        {"hover", [](SLButton* b) { b->setMouseIn(true); }},
        {"pressed", [](SLButton* b) { b->setHighlighted(true); }},
        {"pressed_outside", pressOutside},
        {"selected", [](SLButton* b) { b->setSelected(true); }},
        {"keyboard_focus",
         [](SLButton* b) {
             focusByKeyboard(b);
             b->setMouseIn(false); // the active window hears where the pointer happens to be
         }},
        {"disabled_dimmed",
         [](SLButton* b) {
             b->setUserInteractiveEnabled(false);
             b->setLabelAlpha(0.5);
         }},
    };
    return states;
}

template <typename Button>
void shootButton(const char* name, QSize size, const std::function<void(Button*)>& setUp) {
    for (const auto& [state, apply] : buttonStates()) {
        Stage<Button> stage(size);
        setUp(stage.control);
        apply(stage.control);
        save(stage.page, QString("%1_%2").arg(name, state));
    }
}

void shootButtons() {
    shootButton<SLRoundButton>("round_button", {120, 32},
                               [](SLRoundButton* b) { b->setLocalizedKey("SL013"); });
    shootButton<SLAlertButton>("alert_button", {96, 32},
                               [](SLAlertButton* b) { b->setLocalizedKey("SL029"); });
    shootButton<SLTabButton>("tab_button", {140, 36}, [](SLTabButton* b) { b->setLocalizedKey("SL054"); });
    shootButton<SLTabButton>("tab_button_long", {110, 36},
                             [](SLTabButton* b) { b->setLocalizedKey("SL012"); });
    shootButton<SLOptionButton>("option_button", {220, 30}, [](SLOptionButton* b) {
        b->setLocalizedKey("SL015");
        b->setImage(QIcon(":/stagelume/images/option_radio.svg"));
        b->setHighlightedImage(QIcon(":/stagelume/images/option_radio_highlighted.svg"));
        b->setSelectedImage(QIcon(":/stagelume/images/option_radio_selected.svg"));
    });
    shootButton<SLImageButton>("image_button", {40, 40}, [](SLImageButton* b) {
        b->setImage(QIcon(":/stagelume/images/pointer_ring.svg"));
        b->setSelectedImage(QIcon(":/stagelume/images/pointer_star.svg"));
    });
    shootButton<SLHyperlinkButton>("hyperlink_button", {180, 22},
                                   [](SLHyperlinkButton* b) { b->setLocalizedKey("SL039"); });
}

void shootSliders() {
    struct Case {
        const char* name;
        uint64_t ticks;
        double value;
        bool pressed;
        bool vertical;
        bool focused = false;
    } cases[] = {{"slider_continuous", 0, 0.35, false, false},
                 {"slider_ticks", 5, 0.5, false, false},
                 {"slider_ticks_pressed", 5, 0.75, true, false},
                 {"slider_vertical", 3, 0.5, false, true},
                 {"slider_ticks_keyboard_focus", 5, 0.5, false, false, true}};
    for (const Case& c : cases) {
        Stage<UTSlider> stage(c.vertical ? QSize(30, 160) : QSize(260, 30));
        UTSlider* slider = stage.control;
        slider->setVertical(c.vertical);
        slider->knobFillColor = SLTheme::themeBlueColor();
        slider->knobBorderColor = SLTheme::themeBlueDarkColor();
        slider->fullLineColor = SLTheme::themeBlueColor();
        slider->emptyLineColor = SLTheme::themeBorderColor();
        slider->tickMarkColor = SLTheme::themePartingLineColor();
        slider->setNumberOnTickMarks(c.ticks);
        slider->setAllowsTickMarkValuesOnly(c.ticks != 0);
        slider->setValue(c.value);
        if (c.pressed) {
            const QPointF knob = slider->knobCenter();
            QMouseEvent press(QEvent::MouseButtonPress, knob, slider->mapToGlobal(knob), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(slider, &press);
        }
        if (c.focused)
            focusByKeyboard(slider);
        save(stage.page, c.name);
    }
}

void shootPanels() {
    Stage<SLBorderView> border({200, 80});
    save(border.page, "border_view");
    border.control->setShowTopBorder(false);
    save(border.page, "border_view_no_top");
    Stage<SLTextField> text({SLTextField::kWrappingWidth, 120});
    text.control->setWraps(true);
    text.control->setLocalizedKey("SL044");
    save(text.page, "text_field_wrapping");
    Stage<SLProgressView> bar({220, 16});
    bar.control->setProgress(0.374);
    save(bar.page, "progress_bar_37");
}

void shootProgressWindow() {
    SLProgressWindowController controller;
    controller.showWithComplete(nullptr);
    controller.setProgress(0.374);
    save(*controller.window(), "progress_window");
    controller.setProgress(-1);
    QApplication::processEvents();
    save(*controller.window(), "progress_window_busy");
    controller.dismiss();
}

// The dialog runs its own loop: it is photographed from inside it, then answered.
void shootAlert(const char* name, const std::function<void()>& show) {
    QTimer::singleShot(50, [name] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* alert =
                    dynamic_cast<SLAlertViewController*>(top->findChild<SLAlertViewController*>())) {
                if (!alert->isShown())
                    continue;
                save(*top, name);
                alert->button1()->performClick();
                return;
            }
    });
    show();
}

void shootAlerts() {
    const auto& strings = SLLocalizedStringManager::sharedInstance();
    shootAlert("alert_yes_no", [&] {
        SLAlertViewController::showWithYesNoButtonAlertTitle(
            strings.localizedStringAtKey("SL032"),
            strings.localizedStringAtKey("Do you really want to quit?"), nullptr);
    });
    shootAlert("alert_ok", [&] {
        SLAlertViewController::showWithOKButtonAlertTitle(strings.localizedStringAtKey("SL022"),
                                                          strings.localizedStringAtKey("SL040"), nullptr);
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stagelume-screenshots OUT_DIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    shootButtons();
    shootSliders();
    shootPanels();
    shootProgressWindow();
    shootAlerts();
    written += shootSettingsWindow(outDir);
    std::printf("%d pictures in %s (%s, ratio %.0f, font %s)\n", written, qPrintable(outDir),
                qPrintable(SLLocalizedStringManager::sharedInstance().preferredLocalization()),
                app.devicePixelRatio(), qPrintable(SLTheme::resolvedFamily()));
    return 0;
}
