#include "localization/SLLocalizedStringManager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

SLCSVParser::Table table(const QByteArray& rows) {
    return SLCSVParser::parseCSVData("_id,en,fr\r\n" + rows);
}

QString lookup(const QByteArray& rows, const QString& preference, const QString& key) {
    const SLLocalizedStringManager manager(table(rows),
                                           SLLocalizedStringManager::localizationForPreference(preference));
    return manager.localizedStringAtKey(key);
}

} // namespace

TEST(SLLocalizedStringManager, PreferenceChoosesTheTableLanguage) {
    const struct {
        const char* preference;
        const char* chosen;
    } cases[] = {
        {"en-US", "en"},           {"fr-CA", "fr"},           {"de-DE", "de"},  {"it", "it"},
        {"pt-BR", "pt-PT"},        {"pt-PT", "pt-PT"},        {"es-419", "es"}, {"nl-BE", "nl"},
        {"zh-Hans-CN", "zh-Hans"}, {"zh-Hant-TW", "zh-Hant"}, {"zh", "en"},     {"zh-TW", "en"},
        {"ja-JP", "ja"},           {"ko-KR", "ko"},           {"ru-RU", "en"},  {"", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLLocalizedStringManager::localizationForPreference(c.preference), c.chosen)
            << c.preference;
}

TEST(SLLocalizedStringManager, FirstShippedUiLanguageIsThePreference) {
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"ru-RU", "fr_FR", "de"}), "fr-FR");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"zh-Hant-TW", "zh-TW", "zh"}),
              "zh-Hant-TW");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"zh_TW"}), "zh-Hant-TW");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"zh-HK"}), "zh-Hant-HK");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"zh_CN.UTF-8"}), "zh-Hans-CN");
    // A bare "zh" is Chinese as most write it: the simplified script.
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"zh"}), "zh-Hans");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({"C"}), "en");
    EXPECT_EQ(SLLocalizedStringManager::preferredLocalizationAmong({}), "en");
}

TEST(SLLocalizedStringManager, LookupFallsBackToTheFirstTextThenToTheKey) {
    const struct {
        QByteArray rows;
        const char* preference;
        const char* key;
        const char* expected;
    } cases[] = {
        {"K,E,F\r\n", "fr-CA", "K", "F"},
        {"K,E,F\r\n", "pt-BR", "K", "E"},
        {"K,,F\r\n", "en", "K", "K"},
        {"K,,F\r\n", "fr", "K", "F"},
        {"K,E,\r\n", "fr", "K", "E"},
        {"K,E\r\n", "fr", "K", "E"},
        {"K\r\n", "fr", "K", "K"},
        {"K,\"E, unclosed\r\n", "fr", "K", "E, unclosed"},
        {"K,E,F\r\n", "fr", "SL013", "SL013"},
        {"K,E,F\r\n", "fr", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup(c.rows, c.preference, c.key), c.expected) << c.rows.toStdString() << c.preference;
}

TEST(SLLocalizedStringManager, IndexIsTheHeaderColumnOrNotFound) {
    EXPECT_EQ(SLLocalizedStringManager(table(""), "fr").localizationIndex(), 1u);
    EXPECT_EQ(SLLocalizedStringManager(table(""), "ja").localizationIndex(),
              SLLocalizedStringManager::kNotFound);
    const SLLocalizedStringManager headless(SLCSVParser::parseCSVData("_id,en,fr\nK,E,F\n"), "fr");
    EXPECT_EQ(headless.localizationIndex(), SLLocalizedStringManager::kNotFound);
    EXPECT_EQ(headless.localizedStringAtKey("K"), "K");
    EXPECT_EQ(SLLocalizedStringManager({}, "en").localizedStringAtKey("SL001"), "SL001");
}

// Qt reads the locale once per process, so each environment runs in a child of this test program
// that checks the choice in LocaleProbe.
TEST(SLLocalizedStringManager, SystemLanguageComesFromTheLocaleEnvironment) {
    const struct {
        const char* variable;
        const char* value;
        const char* chosen;
    } cases[] = {
        {"LANGUAGE", "fr:de", "fr"},          {"LC_ALL", "de_DE.UTF-8", "de"},
        {"LC_MESSAGES", "ja_JP.UTF-8", "ja"}, {"LANG", "pt_BR.UTF-8", "pt-PT"},
        {"LANG", "zh_TW.UTF-8", "zh-Hant"},   {"LANG", "zh_CN.UTF-8", "zh-Hans"},
        {"LANG", "ru_RU.UTF-8", "en"},        {"LANG", "C", "en"},
        {"LANGUAGE", "zh", "zh-Hans"},        {"LANGUAGE", "zh:en", "zh-Hans"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(name);
        env.insert(c.variable, c.value);
        env.insert("SL_EXPECTED_LOCALIZATION", c.chosen);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LocaleProbe.*"});
        ASSERT_TRUE(probe.waitForFinished(20000));
        EXPECT_EQ(probe.exitCode(), 0) << c.variable << "=" << c.value << "\n"
                                       << probe.readAllStandardOutput().toStdString();
    }
}

TEST(LocaleProbe, ChoosesTheExpectedLocalization) {
    const QString expected = qEnvironmentVariable("SL_EXPECTED_LOCALIZATION");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by SystemLanguageComesFromTheLocaleEnvironment";
    const QString preference = SLLocalizedStringManager::systemPreferredLocalization();
    EXPECT_EQ(SLLocalizedStringManager::localizationForPreference(preference), expected)
        << preference.toStdString();
}

// The table that ships: eleven languages, every key the application uses, a real text for each.
TEST(SLLocalizedStringManager, ShippedTableHasEveryKeyInElevenLanguages) {
    const SLCSVParser::Table shipped = SLCSVParser::parseCSV();
    EXPECT_EQ(shipped.value("_id"), SLLocalizedStringManager::supportedLocalizations());
    QStringList keys = {"Do you want to reset all pointer settings?", "Do you really want to quit?",
                        "Varia Zodivozuz Setting"};
    for (int i = 1; i <= 58; ++i)
        keys.append(QString("SL%1").arg(i, 3, 10, QLatin1Char('0')));
    for (const QString& key : keys) {
        const QStringList texts = shipped.value(key);
        ASSERT_EQ(texts.size(), 11) << key.toStdString();
        for (const QString& text : texts)
            EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
    }
    for (const QString& text : shipped.value("SL049"))
        EXPECT_TRUE(text.contains("xx.xx.xx")) << text.toStdString();
}
