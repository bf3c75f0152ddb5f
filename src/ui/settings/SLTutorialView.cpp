#include "ui/settings/SLTutorialView.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"
#include "ui/settings/SLTutorialSectionView.h"
#include "ui/settings/SLTutorialViewDelegate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
struct Section {
    const char* icon;
    const char* titleKey;
    const char* step;
    bool note;
};
const Section kSections[] = {{"BlackOut", "SL002", "Stagelume_Blackout", false},
                             {"Start Stop", "SL003", "Stagelume_StartEnd", false},
                             {"Cursor", "SL052", "Stagelume_MouseClick", true},
                             {"Magnify", "SL045", "Stagelume_Magnifier", true},
                             {"Highlighter ", "SL046", "Stagelume_Pen", true}};

// The first sentence of a function's text names it; the link shows that much.
QString functionName(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const qsizetype wide = text.indexOf(QChar(0xFF1A));
    const qsizetype at = colon < 0 ? wide : (wide < 0 ? colon : std::min(colon, wide));
    return at > 0 ? text.left(at) : text;
}
} // namespace

SLTutorialView::SLTutorialView(QWidget* parent) : QWidget(parent) {
    setupUIIfNeeded();
}

SLTextField* SLTutorialView::textFieldFactory(QWidget* parent) {
    auto* field = new SLTextField(parent);
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setTextColor(SLTheme::themeTextBlackColor());
    field->setFont(SLTheme::themeFont());
    return field;
}

void SLTutorialView::setupUIIfNeeded() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 60);
    column->setSpacing(36);
    sections_.append(buildOverview());
    column->addWidget(sections_.first());
    for (const Section& s : kSections) {
        auto* section = new SLTutorialSectionView(s.icon, s.titleKey, s.step, s.note, this);
        sections_.append(section);
        column->addWidget(section);
    }
}

QWidget* SLTutorialView::buildOverview() {
    auto* overview = new QWidget(this);
    overview->setObjectName("tutorialOverview");
    auto* grid = new QGridLayout(overview);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    auto* heading = textFieldFactory(overview);
    heading->setFont(SLTheme::themeBoldFontSize(18));
    heading->setLocalizedKey("SL055");
    grid->addWidget(heading, 0, 0, 1, 2);
    QPointer<SLTutorialView> weak(this);
    int row = 1;
    for (const Section& s : kSections) {
        auto* icon = new QLabel(overview);
        icon->setPixmap(SLNamedImage::iconNamed(s.icon).pixmap(QSize(28, 28), devicePixelRatioF()));
        grid->addWidget(icon, row, 0);
        auto* link = new SLHyperlinkButton(overview);
        link->setObjectName(QStringLiteral("tutorialLink%1").arg(row));
        link->setTagInteger(uint64_t(row));
        // The overview's links read as the list they are: the text's black, 16 points, underlined.
        link->setLinkColor(SLTheme::themeTextBlackColor());
        link->setLinkFont(SLTheme::themeFontSize(16));
        // The section's text opens with the function's name; the link shows that name (a text that
        // is no key shows as itself).
        link->setLocalizedKey(
            functionName(SLLocalizedStringManager::sharedInstance().localizedStringAtKey(s.titleKey)));
        link->setAction([weak](SLButton* button) {
            if (weak)
                weak->sectionButtonAction(button);
        });
        grid->addWidget(link, row, 1);
        links_.append(link);
        ++row;
    }
    const std::pair<const char*, const char*> legend[] = {{"Stagelume_DoubleClick_icon", "SL056"},
                                                          {"Stagelume_SingleClick_icon", "SL057"}};
    for (const auto& [image, key] : legend) {
        auto* icon = new QLabel(overview);
        icon->setPixmap(SLNamedImage::iconNamed(image).pixmap(QSize(28, 28), devicePixelRatioF()));
        grid->addWidget(icon, row, 0);
        auto* label = textFieldFactory(overview);
        label->setFont(SLTheme::themeFontSize(12));
        label->setLocalizedKey(key);
        grid->addWidget(label, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return overview;
}

void SLTutorialView::sectionButtonAction(SLButton* link) {
    const qsizetype index = qsizetype(link->tagInteger());
    if (index < 0 || index >= sections_.size() || delegate_ == nullptr)
        return;
    // The distance from the top of the page to the top of the section.
    delegate_->tutorialViewRequestToScrollOffset(this, double(sections_[index]->y()));
}
