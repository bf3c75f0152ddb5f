#pragma once

#include "localization/SLLocalizedStringManager.h"

#include <QLabel>
#include <QString>

// The localized-key extension of text labels: setting a key shows that key's text; reading the
// key gives the label's current text, not the key. Main thread only.
class SLLocalizedLabel {
  public:
    static void
    setLocalizedKey(QLabel* label, const QString& key,
                    const SLLocalizedStringManager& strings = SLLocalizedStringManager::sharedInstance());
    static QString localizedKey(const QLabel* label);
};
