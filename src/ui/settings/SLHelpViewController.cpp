#include "ui/settings/SLHelpViewController.h"

#include "SLVersion.h"
#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
std::function<SLHelpViewController::UpgradeState()>& upgradeStateSource() {
    static std::function<SLHelpViewController::UpgradeState()> source;
    return source;
}

std::function<void()>& upgradeButtonHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<bool(const QString&)>& urlOpener() {
    static std::function<bool(const QString&)> opener = [](const QString& address) {
        return QDesktopServices::openUrl(QUrl(address));
    };
    return opener;
}
} // namespace

void SLHelpViewController::setUpgradeStateSource(std::function<UpgradeState()> source) {
    upgradeStateSource() = std::move(source);
}

void SLHelpViewController::setUpgradeButtonHandler(std::function<void()> handler) {
    upgradeButtonHandler() = std::move(handler);
}

void SLHelpViewController::setUrlOpener(std::function<bool(const QString&)> opener) {
    urlOpener() = std::move(opener);
}

SLHelpViewController::SLHelpViewController(QWidget* parent)
    : SLViewController("SLHelpViewController", parent) {
    setupUIIfNeeded();
}

void SLHelpViewController::setupUIIfNeeded() {
    setBackgroundColor(Qt::white);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(28, 24, 28, 18);
    page->setSpacing(24);
    auto* logo = new QLabel(this);
    logo->setPixmap(SLNamedImage::iconNamed("tavrin").pixmap(QSize(96, 96), devicePixelRatioF()));
    page->addWidget(logo, 0, Qt::AlignTop);

    firstContainer_ = new QWidget(this);
    auto* column = new QVBoxLayout(firstContainer_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    pruductNameTextField_ = new SLTextField(firstContainer_);
    pruductNameTextField_->setObjectName("pruductNameTextField");
    pruductNameTextField_->setFont(SLTheme::themeBoldFontSize(16));
    pruductNameTextField_->setText(QStringLiteral("%1 %2").arg(kProductName, STAGELUME_VERSION));
    column->addWidget(pruductNameTextField_);

    hyperlinkButton_ = new SLHyperlinkButton(firstContainer_);
    hyperlinkButton_->setObjectName("hyperlinkButton");
    // The link shows its address; the localized key is the address itself (no such key exists,
    // so the text falls back to it).
    hyperlinkButton_->setLocalizedKey(kProductWebPageAddress);
    hyperlinkButton_->setToolTip(SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL039"));
    QPointer<SLHelpViewController> weak(this);
    hyperlinkButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->hyperlinkButtonAction();
    });
    column->addWidget(hyperlinkButton_, 0, Qt::AlignLeft);

    upgradeAvailableTextField_ = new SLTextField(firstContainer_);
    upgradeAvailableTextField_->setObjectName("upgradeAvailableTextField");
    upgradeAvailableTextField_->setTextColor(SLTheme::themeTextBlackColor());
    upgradeAvailableTextField_->setWraps(true);
    upgradeAvailableTextField_->setMinimumWidth(400);
    column->addWidget(upgradeAvailableTextField_);
    column->addStretch(1);
    upgradeButton_ = new SLRoundButton(firstContainer_);
    upgradeButton_->setObjectName("upgradeButton");
    upgradeButton_->setLocalizedKey("SL048");
    upgradeButton_->setBackgroundColor(SLTheme::themeBackgroundColor());
    upgradeButton_->setMinimumWidth(std::max(170, upgradeButton_->sizeHint().width()));
    upgradeButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->upgradeButtonAction();
    });
    column->addWidget(upgradeButton_, 0, Qt::AlignLeft);
    page->addWidget(firstContainer_, 1);
    upgradeAvailableTextField_->hide();
}

void SLHelpViewController::showEvent(QShowEvent* event) {
    loadInitialState();
    SLViewController::showEvent(event);
}

void SLHelpViewController::loadInitialState() {
    upgradeAvailableTextField_->setFont(SLTheme::themeBoldFontSize(15));
    upgradeAvailableTextField_->setTextColor(SLTheme::themeBlueColor());
    const UpgradeState state = upgradeStateSource() ? upgradeStateSource()() : UpgradeState();
    if (state.onlineVersion) {
        QString notice = SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL049");
        upgradeAvailableTextField_->setText(notice.replace(QStringLiteral("xx.xx.xx"), *state.onlineVersion));
    }
    upgradeAvailableTextField_->setVisible(state.upgradeAvailable);
}

void SLHelpViewController::upgradeButtonAction() {
    // Checking, asking, downloading and installing belong to the update service.
    UTLogDebug("Upgrade button");
    if (upgradeButtonHandler())
        upgradeButtonHandler()();
}

void SLHelpViewController::hyperlinkButtonAction() {
    if (!urlOpener()(QString::fromLatin1(kProductWebPageAddress)))
        UTLogWarn("Cannot open %@", QString::fromLatin1(kProductWebPageAddress));
}
