#include "ui/controls/SLTheme.h"

#include <QFontInfo>
#include <QStringList>

#include <algorithm>

const QStringList& SLTheme::themeFamilies() {
    // Arial first, then faces with its metrics, so layouts come out the same where Arial is
    // missing; then faces for the Chinese, Japanese and Korean texts, which Arial lacks.
    static const QStringList families = {"Arial",
                                         "Liberation Sans",
                                         "Arimo",
                                         "Helvetica",
                                         "DejaVu Sans",
                                         "Noto Sans CJK SC",
                                         "Noto Sans CJK JP",
                                         "WenQuanYi Micro Hei",
                                         "Droid Sans Fallback"};
    return families;
}

QColor SLTheme::colorWithComponents(int red, int green, int blue, int alpha) {
    return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
}

QColor SLTheme::themeBackgroundColor() {
    return colorWithComponents(241, 241, 242);
}
QColor SLTheme::themeBackgroundGrayColor() {
    return colorWithComponents(230, 231, 232);
}
QColor SLTheme::themeTextBlackColor() {
    return colorWithComponents(64, 64, 65);
}
QColor SLTheme::themeTextGrayColor() {
    return colorWithComponents(113, 112, 115);
}
QColor SLTheme::themeWindowBorderColor() {
    return colorWithComponents(64, 64, 65);
}
QColor SLTheme::themeBorderColor() {
    return colorWithComponents(208, 210, 211);
}
QColor SLTheme::themePartingLineColor() {
    return colorWithComponents(166, 168, 171);
}
QColor SLTheme::themeBlueColor() {
    return colorWithComponents(0, 120, 174);
}
QColor SLTheme::themeBlueDarkColor() {
    return colorWithComponents(0, 100, 135);
}
QColor SLTheme::themeBlueHighlightedColor() {
    return colorWithComponents(143, 229, 255);
}

QColor SLTheme::darkerColor(const QColor& color) {
    const QColor hsv = color.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), hsv.valueF() * 0.75f, hsv.alphaF());
}

QColor SLTheme::lightGrayColor() {
    return colorWithComponents(170, 170, 170);
}
QColor SLTheme::darkGrayColor() {
    return colorWithComponents(85, 85, 85);
}
QColor SLTheme::grayColor() {
    return colorWithComponents(128, 128, 128);
}

QFont SLTheme::themeFont() {
    return themeFontSize(kThemeFontSize);
}

QFont SLTheme::themeFontSize(double size) {
    return themeFontTrait(QFont::Normal, size);
}

QFont SLTheme::themeBoldFontSize(double size) {
    return themeFontTrait(QFont::Bold, size);
}

QFont SLTheme::themeFontTrait(QFont::Weight trait, double size) {
    QFont font;
    font.setFamilies(themeFamilies());
    font.setStyleHint(QFont::SansSerif);
    // Points of this theme are device-independent pixels, as on the platform it was drawn for.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(trait);
    return font;
}

QString SLTheme::resolvedFamily() {
    return QFontInfo(themeFont()).family();
}
