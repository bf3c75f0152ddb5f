#include "localization/SLLocalizedStringManager.h"

#include <QLocale>

#include <utility>

const QStringList& SLLocalizedStringManager::supportedLocalizations() {
    static const QStringList codes = {"en", "fr",      "de",      "it", "pt-PT", "es",
                                      "nl", "zh-Hans", "zh-Hant", "ja", "ko"};
    return codes;
}

SLLocalizedStringManager& SLLocalizedStringManager::sharedInstance() {
    static SLLocalizedStringManager instance(SLCSVParser::parseCSV(),
                                             localizationForPreference(systemPreferredLocalization()));
    return instance;
}

SLLocalizedStringManager::SLLocalizedStringManager(SLCSVParser::Table localizedStrings,
                                                   QString preferredLocalization)
    : localizedStrings_(std::move(localizedStrings)),
      preferredLocalization_(std::move(preferredLocalization)) {
    const qsizetype index = localizedStrings_.value(QStringLiteral("_id")).indexOf(preferredLocalization_);
    if (index >= 0)
        localizationIndex_ = static_cast<uint64_t>(index);
}

QString SLLocalizedStringManager::localizationForPreference(const QString& preference) {
    const QStringList parts = preference.split(QLatin1Char('-'));
    const auto has = [&](const char* part) { return parts.contains(QLatin1String(part)); };
    // Later matches win, so a Chinese code only counts together with its script.
    QString chosen = QStringLiteral("en");
    const std::pair<const char*, const char*> simple[] = {{"fr", "fr"},    {"de", "de"}, {"it", "it"},
                                                          {"pt", "pt-PT"}, {"es", "es"}, {"nl", "nl"}};
    for (const auto& [part, code] : simple) {
        if (has(part))
            chosen = QLatin1String(code);
    }
    if (has("zh") && has("Hans"))
        chosen = QStringLiteral("zh-Hans");
    if (has("zh") && has("Hant"))
        chosen = QStringLiteral("zh-Hant");
    if (has("ja"))
        chosen = QStringLiteral("ja");
    if (has("ko"))
        chosen = QStringLiteral("ko");
    return chosen;
}

namespace {

// Linux locales name Chinese by region ("zh_TW"); the table is split by script, so a regional
// Chinese code gets the region's script ("zh-Hant-TW"), and a bare "zh" the script most who write
// it read, Simplified ("zh-Hans"), as Qt's locale data has it.
QString withChineseScript(const QString& tag) {
    QStringList parts = tag.split(QLatin1Char('-'));
    if (parts.first() != QLatin1String("zh") || (parts.size() > 1 && parts.at(1).size() == 4))
        return tag;
    const QLocale locale(tag);
    if (locale.language() != QLocale::Chinese)
        return tag;
    parts.insert(1, QLocale::scriptToCode(locale.script()));
    return parts.join(QLatin1Char('-'));
}

} // namespace

QString SLLocalizedStringManager::preferredLocalizationAmong(const QStringList& uiLanguages) {
    static const QStringList shipped = {"en", "fr", "de", "it", "pt", "es", "nl", "zh", "ja", "ko"};
    for (const QString& language : uiLanguages) {
        // "de_DE.UTF-8@euro" and the like: only the language tag counts.
        QString tag = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (shipped.contains(tag.section(QLatin1Char('-'), 0, 0)))
            return withChineseScript(tag);
    }
    return QStringLiteral("en");
}

QString SLLocalizedStringManager::systemPreferredLocalization() {
    // On Linux, Qt reads LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
    return preferredLocalizationAmong(QLocale::system().uiLanguages());
}

QString SLLocalizedStringManager::localizedStringAtKey(const QString& key) const {
    const auto found = localizedStrings_.constFind(key);
    if (found == localizedStrings_.cend() || found->isEmpty())
        return key;
    const QStringList& texts = *found;
    // A short row has no text at the index; the first text stands in.
    QString text;
    if (localizationIndex_ != kNotFound && localizationIndex_ < static_cast<uint64_t>(texts.size()))
        text = texts.at(static_cast<qsizetype>(localizationIndex_));
    if (text.isEmpty())
        text = texts.first();
    return text.isEmpty() ? key : text;
}
