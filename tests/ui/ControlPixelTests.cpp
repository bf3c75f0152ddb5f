#include "ui/controls/SLBorderView.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLImageButton.h"
#include "ui/controls/SLOptionButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/SLTheme.h"
#include "ui/controls/UTSlider.h"
#include "ui/windows/SLProgressView.h"
#include "ui/windows/SLWindow.h"

#include "UiTestSupport.h"

#include <QIcon>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

// Each state of a control is told apart by the pixels it paints, at any device pixel ratio
// (this program also runs at ratio 2).

namespace {

enum class Pointer { Idle, Hover, PressedInside, PressedOutside, Selected };

void putInState(SLButton& button, Pointer state) {
    switch (state) {
    case Pointer::Idle:
        break;
    case Pointer::Hover:
        button.setMouseIn(true);
        break;
    case Pointer::PressedInside:
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        break;
    case Pointer::PressedOutside: {
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent out(QEvent::MouseMove, QPointF(-30, 5), button.mapToGlobal(QPointF(-30, 5)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &out);
        break;
    }
    case Pointer::Selected:
        button.setSelected(true);
        break;
    }
}

} // namespace

TEST(ControlPixels, RoundButtonBorderTellsEachPointerState) {
    struct Case {
        Pointer state;
        QColor border;
    } cases[] = {
        {Pointer::Idle, SLTheme::themeBorderColor()},
        {Pointer::Hover, SLTheme::themeBlueHighlightedColor()},
        {Pointer::PressedInside, SLTheme::themeBlueColor()},
        {Pointer::PressedOutside, SLTheme::themeBlueHighlightedColor()},
        {Pointer::Selected, SLTheme::themeBlueColor()},
    };
    for (const Case& c : cases) {
        SLRoundButton button;
        button.setLocalizedKey("SL014");
        button.resize(120, 32);
        button.show();
        putInState(button, c.state);
        const QImage image = grabbed(button);
        EXPECT_TRUE(sameColor(pixelAt(image, {60, 1}), c.border)) << int(c.state);
        EXPECT_TRUE(sameColor(pixelAt(image, {1, 16}), c.border)) << int(c.state);
        EXPECT_TRUE(sameColor(pixelAt(image, {6, 6}), Qt::white)) << int(c.state);
        // The rounded corner leaves the very corner to what lies behind.
        EXPECT_TRUE(sameColor(pixelAt(image, {0, 0}), button.palette().color(QPalette::Window)))
            << int(c.state);
    }
}

TEST(ControlPixels, RoundButtonFillIsItsBackgroundColour) {
    SLRoundButton button;
    button.resize(120, 32);
    button.setBackgroundColor(SLTheme::themeBackgroundGrayColor());
    EXPECT_TRUE(sameColor(pixelAt(grabbed(button), {6, 6}), SLTheme::themeBackgroundGrayColor()));
}

TEST(ControlPixels, TabShowsSelectionByFillAndBottomLine) {
    struct Case {
        Pointer state;
        QColor fill;
        QColor bottom;
    } cases[] = {
        {Pointer::Idle, SLTheme::themeBackgroundGrayColor(), SLTheme::themeBorderColor()},
        {Pointer::Hover, SLTheme::lightGrayColor(), SLTheme::themeBorderColor()},
        {Pointer::Selected, Qt::white, Qt::white},
    };
    for (const Case& c : cases) {
        SLTabButton tab;
        tab.setLocalizedKey("SL001");
        tab.resize(150, 36);
        putInState(tab, c.state);
        const QImage image = grabbed(tab);
        EXPECT_TRUE(sameColor(pixelAt(image, {4, 4}), c.fill)) << int(c.state);
        EXPECT_TRUE(sameColor(pixelAt(image, {75, 35.5}), c.bottom)) << int(c.state);
        EXPECT_TRUE(sameColor(pixelAt(image, {75, 33.5}), c.fill)) << int(c.state);
    }
}

TEST(ControlPixels, TabLabelShrinksAPointAtATimeUntilItFitsWithTenToSpare) {
    SLTabButton tab;
    tab.setLocalizedKey("A label far too long for its tab");
    tab.resize(400, 36);
    EXPECT_EQ(tab.labelFont().pixelSize(), 14);
    const double full = QFontMetricsF(SLTheme::themeFont()).horizontalAdvance(tab.localizedText()) + 10;
    for (int width : {int(full) - 2, int(full * 0.8), int(full * 0.7)}) {
        tab.resize(width, 36);
        const QFont font = tab.labelFont();
        const double needed = QFontMetricsF(font).horizontalAdvance(tab.localizedText()) + 10;
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_LT(font.pixelSize(), 14) << width;
        EXPECT_LE(needed, width) << width;
        EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(tab.localizedText()) + 10, width) << width;
    }
    // Past the smallest size the label stops shrinking.
    tab.resize(30, 36);
    EXPECT_EQ(tab.labelFont().pixelSize(), int(SLTheme::kMinimumFontSize));
}

TEST(ControlPixels, SliderKnobSitsOnTheChosenTick) {
    UTSlider slider;
    slider.resize(300, 30);
    slider.knobFillColor = SLTheme::themeBlueColor();
    slider.knobBorderColor = SLTheme::themeBlueDarkColor();
    slider.setNumberOnTickMarks(5);
    slider.setAllowsTickMarkValuesOnly(true);
    for (uint64_t tick = 0; tick < 5; ++tick) {
        slider.setCurrentTickMark(tick);
        const QImage image = grabbed(slider);
        for (uint64_t other = 0; other < 5; ++other) {
            const QPointF centre = *slider.centerPointAtTickMarkIndex(other) + QPointF(3, 3);
            EXPECT_EQ(sameColor(pixelAt(image, centre), SLTheme::themeBlueColor()), other == tick)
                << "knob on " << tick << ", looking at " << other;
        }
    }
}

TEST(ControlPixels, PressedSliderKnobDarkens) {
    UTSlider slider;
    slider.resize(300, 30);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_TRUE(sameColor(pixelAt(grabbed(slider), {153, 18}), SLTheme::darkerColor(Qt::yellow)));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_TRUE(sameColor(pixelAt(grabbed(slider), {153, 18}), Qt::yellow));
}

TEST(ControlPixels, DisabledButtonKeepsItsLookAndADimmedLabelIsHalfAsStrong) {
    SLRoundButton button;
    button.setLocalizedKey("SL014");
    button.resize(120, 32);
    const QImage enabled = grabbed(button);
    button.setUserInteractiveEnabled(false);
    EXPECT_EQ(grabbed(button), enabled);
    const QRect label(int(40 * enabled.devicePixelRatio()), int(8 * enabled.devicePixelRatio()),
                      int(40 * enabled.devicePixelRatio()), int(16 * enabled.devicePixelRatio()));
    EXPECT_LT(darkestLightness(enabled.copy(label)), 140);
    button.setLabelAlpha(0.5);
    EXPECT_GT(darkestLightness(grabbed(button).copy(label)), 170);
}

TEST(ControlPixels, BorderViewFramesWhiteWithAnOptionalTopLine) {
    SLBorderView panel;
    panel.resize(100, 60);
    QImage image = grabbed(panel);
    EXPECT_TRUE(sameColor(pixelAt(image, {50, 30}), Qt::white));
    for (QPointF edge : {QPointF(0.5, 30), QPointF(99.5, 30), QPointF(50, 0.5), QPointF(50, 59.5)})
        EXPECT_TRUE(sameColor(pixelAt(image, edge), SLTheme::themeBorderColor()))
            << edge.x() << "," << edge.y();
    panel.setShowTopBorder(false);
    EXPECT_TRUE(sameColor(pixelAt(grabbed(panel), {50, 0.5}), Qt::white));
}

TEST(ControlPixels, OptionButtonShowsThePictureOfItsStateAndKeepsTheLastWhenOneIsMissing) {
    const QIcon normal(":/stagelume/images/option_radio.svg");
    const QIcon selected(":/stagelume/images/option_radio_selected.svg");
    SLOptionButton option;
    option.resize(200, 30);
    option.setImage(normal);
    option.setSelectedImage(selected);
    struct Step {
        Pointer state;
        bool selected;
        const QIcon& shown;
    } steps[] = {{Pointer::Idle, false, normal}, {Pointer::Selected, true, selected}};
    for (const Step& s : steps) {
        option.setSelected(s.selected);
        option.grab();
        EXPECT_EQ(option.shownImage().cacheKey(), s.shown.cacheKey());
    }
    // No highlighted picture: hovering keeps the picture shown before.
    option.setSelected(false);
    option.grab();
    option.setMouseIn(true);
    option.grab();
    EXPECT_EQ(option.shownImage().cacheKey(), normal.cacheKey());
}

TEST(ControlPixels, ImageButtonTintsItsPictureGreyWhileHoveredWithoutAHighlightedOne) {
    SLImageButton button;
    button.resize(40, 40);
    button.setImage(QIcon(":/stagelume/images/option_radio_selected.svg"));
    const QImage normal = grabbed(button);
    button.setMouseIn(true);
    const QImage hovered = grabbed(button);
    EXPECT_NE(normal, hovered);
    // Tinted grey: every painted pixel has equal channels.
    const QColor centre = pixelAt(hovered, {20, 20});
    EXPECT_GT(centre.alpha(), 0);
    EXPECT_EQ(centre.red(), centre.green());
    EXPECT_EQ(centre.green(), centre.blue());
}

TEST(ControlPixels, ProgressBarFillsItsShareOfTheInnerWidth) {
    SLProgressView bar;
    bar.resize(204, 16);
    const QColor blue = SLTheme::themeBlueColor();
    for (double progress : {0.0, 0.374, 1.0}) {
        bar.setProgress(progress);
        const QImage image = grabbed(bar);
        const double ratio = image.devicePixelRatio();
        int filled = 0;
        for (int x = 0; x < image.width(); ++x)
            filled += sameColor(image.pixelColor(x, int(8 * ratio)), blue) ? 1 : 0;
        EXPECT_NEAR(filled, 200 * progress * ratio, 1.0) << progress;
        EXPECT_TRUE(sameColor(pixelAt(image, {1, 8}), SLTheme::themeBorderColor())) << progress;
        EXPECT_TRUE(sameColor(pixelAt(image, {102, 1}), SLTheme::themeBorderColor())) << progress;
    }
}

TEST(ControlPixels, WindowFrameHasATransparentRoundingAndAOnePointBorder) {
    SLWindow window;
    if (!window.composited())
        GTEST_SKIP() << "no compositor: the X11 tests check the shape mask";
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette colors = content->palette();
    colors.setColor(QPalette::Window, SLTheme::themeBackgroundColor());
    content->setPalette(colors);
    window.setContentView(content);
    window.resize(200, 100);
    const QImage image = grabbed(window);
    EXPECT_EQ(pixelAt(image, {0.5, 0.5}).alpha(), 0);
    EXPECT_TRUE(sameColor(pixelAt(image, {100, 0.5}), SLTheme::themeWindowBorderColor()));
    EXPECT_TRUE(sameColor(pixelAt(image, {100, 50}), SLTheme::themeBackgroundColor()));
}

TEST(ControlPixels, RepaintingMakesNoWidgets) {
    QWidget page;
    std::vector<QWidget*> controls = {new SLRoundButton(&page),     new SLTabButton(&page),
                                      new SLOptionButton(&page),    new SLImageButton(&page),
                                      new SLHyperlinkButton(&page), new UTSlider(&page),
                                      new SLBorderView(&page),      new SLProgressView(&page)};
    for (QWidget* control : controls)
        control->resize(120, 36);
    const auto before = page.findChildren<QObject*>().size();
    for (int pass = 0; pass < 5; ++pass)
        for (QWidget* control : controls)
            control->grab();
    EXPECT_EQ(page.findChildren<QObject*>().size(), before);
}

TEST(ControlPixels, KeyboardFocusDrawsTheBlueRingOnWhiteAndGreyButAClickDoesNot) {
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        QPointF onRing;
        QColor without;
    } cases[] = {
        {"round button on white",
         [](QWidget* page) {
             auto* button = new SLRoundButton(page);
             button->setLocalizedKey("SL014");
             button->setGeometry(0, 0, 120, 32);
             return button;
         },
         {60, 4},
         Qt::white},
        {"tab on grey",
         [](QWidget* page) {
             auto* tab = new SLTabButton(page);
             tab->setLocalizedKey("SL001");
             tab->setGeometry(0, 0, 150, 36);
             return tab;
         },
         {75, 3},
         SLTheme::themeBackgroundGrayColor()},
        {"option on white",
         [](QWidget* page) {
             auto* option = new SLOptionButton(page);
             option->setLocalizedKey("SL015");
             option->setBackgroundColor(Qt::white);
             option->setSelected(true);
             option->setGeometry(0, 0, 160, 30);
             return option;
         },
         {100, 1},
         Qt::white},
        {"slider knob on white",
         [](QWidget* page) {
             auto* slider = new UTSlider(page);
             slider->knobRadius = 7;
             slider->setNumberOnTickMarks(3);
             slider->setAllowsTickMarkValuesOnly(true);
             slider->setGeometry(0, 0, 200, 30);
             return slider;
         },
         {},
         Qt::white},
    };
    for (const Case& c : cases) {
        QWidget page;
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        QWidget* control = c.make(&page);
        showActive(page, {220, 60});
        QPointF onRing = c.onRing;
        if (auto* slider = dynamic_cast<UTSlider*>(control))
            // On the ring's stroke at 45 degrees, clear of the tick mark through the knob.
            onRing = slider->knobCenter() - QPointF(1, 1) * ((slider->knobRadius + 2) / std::sqrt(2.0));
        if (auto* button = dynamic_cast<SLButton*>(control))
            button->setMouseIn(false); // wherever the pointer happens to be
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(control->hasFocus()) << c.name;
        EXPECT_TRUE(sameColor(pixelAt(grabbed(*control), onRing), c.without, 12))
            << c.name << " clicked: " << pixelAt(grabbed(*control), onRing).name().toStdString();
        control->clearFocus();
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(sameColor(pixelAt(grabbed(*control), onRing), SLTheme::themeBlueColor(), 40))
            << c.name << " by Tab: " << pixelAt(grabbed(*control), onRing).name().toStdString();
    }
}

TEST(ControlPixels, ALinkIsUnderlinedAlwaysInItsColour) {
    struct Case {
        std::optional<QColor> color;
        QColor expected;
    } cases[] = {{std::nullopt, SLTheme::themeBlueColor()},
                 {SLTheme::themeTextBlackColor(), SLTheme::themeTextBlackColor()}};
    for (const Case& c : cases) {
        SLHyperlinkButton link;
        link.setLocalizedKey("SL039");
        if (c.color)
            link.setLinkColor(*c.color);
        link.resize(link.sizeHint());
        const QImage image = grabbed(link);
        // The underline: a row coloured across most of the text's width, with the pointer away.
        int longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x)
                run += sameColor(image.pixelColor(x, y), c.expected, 40) ? 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GT(longest, image.width() * 8 / 10) << c.expected.name().toStdString();
    }
}
