#pragma once

#include "localization/SLCSVParser.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Every text the user sees, by key, in the one language chosen at creation. A missing text falls
// back to the first language column, then to the key. Immutable after creation; main thread only.
class SLLocalizedStringManager {
  public:
    // Largest signed 64-bit value: the header lacks the chosen language.
    static constexpr uint64_t kNotFound = 9223372036854775807ULL;
    // The language codes the table's header may name.
    static const QStringList& supportedLocalizations();

    // Chooses the language from the user's locale and reads the shipped table.
    static SLLocalizedStringManager& sharedInstance();

    SLLocalizedStringManager(SLCSVParser::Table localizedStrings, QString preferredLocalization);

    // The table's language for a localization such as "pt-BR" or "zh-Hant-TW": "en" unless a
    // supported language (and for Chinese, a script) is among its "-" separated parts.
    static QString localizationForPreference(const QString& preference);
    // The first of the user's languages (in QLocale::uiLanguages order) that the application
    // ships, "en" when there is none.
    static QString preferredLocalizationAmong(const QStringList& uiLanguages);
    static QString systemPreferredLocalization();

    // Never empty for a non-empty key.
    QString localizedStringAtKey(const QString& key) const;

    const SLCSVParser::Table& localizedStrings() const { return localizedStrings_; }
    const QString& preferredLocalization() const { return preferredLocalization_; }
    uint64_t localizationIndex() const { return localizationIndex_; }

  private:
    SLCSVParser::Table localizedStrings_;
    QString preferredLocalization_;
    uint64_t localizationIndex_ = kNotFound;
};
