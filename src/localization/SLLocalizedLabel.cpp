#include "localization/SLLocalizedLabel.h"

void SLLocalizedLabel::setLocalizedKey(QLabel* label, const QString& key,
                                       const SLLocalizedStringManager& strings) {
    if (label != nullptr)
        label->setText(strings.localizedStringAtKey(key));
}

QString SLLocalizedLabel::localizedKey(const QLabel* label) {
    return label != nullptr ? label->text() : QString();
}
