#include "ui/controls/SLTheme.h"

#include "localization/SLLocalizedStringManager.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct ThemeColor {
    const char* name;
    QColor (*accessor)();
    int red, green, blue;
};

const ThemeColor kColors[] = {
    {"background", SLTheme::themeBackgroundColor, 241, 241, 242},
    {"background gray", SLTheme::themeBackgroundGrayColor, 230, 231, 232},
    {"text black", SLTheme::themeTextBlackColor, 64, 64, 65},
    {"text gray", SLTheme::themeTextGrayColor, 113, 112, 115},
    {"window border", SLTheme::themeWindowBorderColor, 64, 64, 65},
    {"border", SLTheme::themeBorderColor, 208, 210, 211},
    {"parting line", SLTheme::themePartingLineColor, 166, 168, 171},
    {"blue", SLTheme::themeBlueColor, 0, 120, 174},
    {"blue dark", SLTheme::themeBlueDarkColor, 0, 100, 135},
    {"blue highlighted", SLTheme::themeBlueHighlightedColor, 143, 229, 255},
};

} // namespace

TEST(SLTheme, ColoursAreTheThemesOpaqueComponents) {
    for (const ThemeColor& color : kColors) {
        const QColor c = color.accessor();
        EXPECT_EQ(c, QColor(color.red, color.green, color.blue)) << color.name;
        EXPECT_EQ(c.alpha(), 255) << color.name;
    }
    EXPECT_EQ(SLTheme::colorWithComponents(10, 20, 30, 128).alpha(), 128);
}

TEST(SLTheme, DarkerColorKeepsHueAndTakesAQuarterOfTheBrightness) {
    const QColor blue = SLTheme::themeBlueColor();
    const QColor darker = SLTheme::darkerColor(blue);
    EXPECT_NEAR(darker.hsvHueF(), blue.hsvHueF(), 0.01);
    EXPECT_NEAR(darker.hsvSaturationF(), blue.hsvSaturationF(), 0.01);
    EXPECT_NEAR(darker.valueF(), blue.valueF() * 0.75, 0.01);
    EXPECT_EQ(SLTheme::darkerColor(QColor(255, 255, 0, 100)).alpha(), 100);
}

TEST(SLTheme, FontsAreThemeSizedInPointsWithTheBoldTrait) {
    EXPECT_EQ(SLTheme::themeFont().pixelSize(), 14);
    EXPECT_EQ(SLTheme::themeFontSize(11).pixelSize(), 11);
    EXPECT_EQ(SLTheme::themeBoldFontSize(18).weight(), QFont::Bold);
    EXPECT_EQ(SLTheme::themeFont().weight(), QFont::Normal);
}

TEST(SLTheme, ThemeFontIsAnInstalledArialFace) {
    const QString family = SLTheme::resolvedFamily();
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans" || family == "Arimo")
        << "no Arial-metric face installed (fonts-liberation): " << family.toStdString();
}

// Every character of every language's texts has a real glyph in one of the theme's installed
// faces: nothing is drawn as a missing-glyph box.
TEST(SLTheme, EveryTextOfEveryLanguageHasItsGlyphsInTheThemesFaces) {
    std::vector<QRawFont> faces;
    for (const QString& family : SLTheme::themeFamilies())
        if (QFontDatabase::families().contains(family))
            faces.push_back(QRawFont::fromFont(QFont(family, 14)));
    const auto drawable = [&](QChar c) {
        return std::any_of(faces.begin(), faces.end(),
                           [c](const QRawFont& face) { return face.supportsCharacter(c); });
    };
    for (const QString& language : SLLocalizedStringManager::supportedLocalizations()) {
        const SLLocalizedStringManager strings(SLCSVParser::parseCSV(), language);
        ASSERT_NE(strings.localizationIndex(), SLLocalizedStringManager::kNotFound) << language.toStdString();
        for (const QString& key : strings.localizedStrings().keys()) {
            const QString text = strings.localizedStringAtKey(key);
            for (const QChar c : text) {
                if (!c.isSpace()) {
                    ASSERT_TRUE(drawable(c)) << language.toStdString() << " " << key.toStdString() << ": U+"
                                             << std::hex << int(c.unicode());
                }
            }
        }
    }
}
