#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

// The one colour and font theme every window of the application is drawn with, and the few
// measures the controls share. Sizes are in points, which are Qt's device-independent pixels.
// Main thread only (fonts).
class SLTheme {
  public:
    // A colour from 0 to 255 components; the three-component form is opaque.
    static QColor colorWithComponents(int red, int green, int blue, int alpha = 255);

    static QColor themeBackgroundColor();
    static QColor themeBackgroundGrayColor();
    static QColor themeTextBlackColor();
    static QColor themeTextGrayColor();
    static QColor themeWindowBorderColor();
    static QColor themeBorderColor();
    static QColor themePartingLineColor();
    static QColor themeBlueColor();
    static QColor themeBlueDarkColor();
    static QColor themeBlueHighlightedColor();

    // The same hue, saturation and alpha with the brightness times 0.75.
    static QColor darkerColor(const QColor& color);

    // The desktop's light and dark greys and grey: a hovered tab, the progress bar's empty
    // track, the slider track's outline and the tint of a pressed picture button.
    static QColor lightGrayColor();
    static QColor darkGrayColor();
    static QColor grayColor();

    // Arial, or the first metric-compatible face installed (Liberation Sans, Arimo), then any
    // sans face: text is never drawn in a missing-glyph box font. Sizes are in points.
    static QFont themeFont();
    static QFont themeFontSize(double size);
    static QFont themeBoldFontSize(double size);
    static QFont themeFontTrait(QFont::Weight trait, double size);
    // The faces the theme asks for, in order; a character missing in one is taken from the next.
    static const QStringList& themeFamilies();
    // The face themeFont() resolves to on this machine.
    static QString resolvedFamily();

    static constexpr double kThemeFontSize = 14;
    // A label shrinks one point at a time to fit, but never below this size; past it, it is
    // elided with an ellipsis rather than cut off.
    static constexpr double kMinimumFontSize = 9;
    static constexpr double kWindowCornerRadius = 10;
    static constexpr double kWindowBorderWidth = 1;
    static constexpr double kButtonBorderWidth = 2;
    static constexpr double kButtonCornerRadius = 5;
    static constexpr double kBorderLineWidth = 1.6;
    // Room a single-line button label keeps from the button's edges, in all.
    static constexpr double kLabelSpare = 10;
};
