#include "ui/settings/SLTutorialSectionView.h"

#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Wrapped text in a scrolling page gets its height from its width here: the scroll area does not
// ask a layout for heights by width.
SLTextField* paragraph(const QString& key, int width, QWidget* parent) {
    auto* field = new SLTextField(parent);
    field->setFont(SLTheme::themeFontSize(16));
    field->setTextColor(SLTheme::themeTextBlackColor());
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    field->setWraps(true);
    field->setLocalizedKey(key);
    field->setFixedWidth(width);
    field->setFixedHeight(field->heightForWidth(width));
    return field;
}
} // namespace

SLTutorialSectionView::SLTutorialSectionView(const QString& iconName, const QString& titleKey,
                                             const QString& stepImageName, bool withNote, QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), title_(paragraph(titleKey, kTextWidth - 48 - 14, this)),
      step_(new QLabel(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    icon_->setPixmap(SLNamedImage::iconNamed(iconName).pixmap(QSize(48, 48), devicePixelRatioF()));
    icon_->setFixedSize(48, 48);
    grid->addWidget(icon_, 0, 0, Qt::AlignTop);
    grid->addWidget(title_, 0, 1);
    const QIcon picture = SLNamedImage::iconNamed(stepImageName);
    const QSize natural = picture.actualSize(QSize(2000, 2000));
    const QSize shown =
        natural.isEmpty() ? QSize(0, 0) : natural.scaled(QSize(kTextWidth, kStepHeight), Qt::KeepAspectRatio);
    step_->setFixedSize(shown);
    step_->setPixmap(picture.pixmap(shown, devicePixelRatioF()));
    grid->addWidget(step_, 1, 0, 1, 2, Qt::AlignHCenter);
    if (withNote) {
        note_ = paragraph("SL058", kTextWidth, this);
        grid->addWidget(note_, 2, 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);
}
