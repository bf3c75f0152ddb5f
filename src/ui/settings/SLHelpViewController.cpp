#include "ui/settings/SLHelpViewController.h"

#include "SLVersion.h"
#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "log/UTLogConfig.h"
#include "platform/core/SLStartEnvironment.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/settings/SLNamedImage.h"
#include "ui/windows/SLAlertViewController.h"
#include "ui/windows/SLProgressWindow.h"
#include "ui/windows/SLProgressWindowController.h"
#include "update/SLNetworkAPI.h"
#include "update/SLPackageLauncher.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
std::function<SLHelpViewController::UpgradeState()>& upgradeStateSource() {
    static std::function<SLHelpViewController::UpgradeState()> source;
    return source;
}

std::function<void(std::optional<QString>, std::optional<QString>)>& checkResultHandler() {
    static std::function<void(std::optional<QString>, std::optional<QString>)> handler;
    return handler;
}

SLHelpViewController::UpgradeState currentUpgradeState() {
    return upgradeStateSource() ? upgradeStateSource()() : SLHelpViewController::UpgradeState();
}

QString text(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(QString::fromLatin1(key));
}

std::function<void()>& upgradeButtonHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<bool(const QString&)>& urlOpener() {
    // xdg-open with the environment the app started with: the browser is not to run under the
    // platform the app chose for itself.
    static std::function<bool(const QString&)> opener = [](const QString& address) {
        QProcess xdgOpen;
        xdgOpen.setProgram(QStringLiteral("xdg-open"));
        xdgOpen.setArguments({QUrl(address).toString(QUrl::FullyEncoded)});
        xdgOpen.setProcessEnvironment(SLStartEnvironment::processEnvironment());
        xdgOpen.setStandardInputFile(QProcess::nullDevice());
        xdgOpen.setStandardOutputFile(QProcess::nullDevice());
        xdgOpen.setStandardErrorFile(QProcess::nullDevice());
        return xdgOpen.startDetached();
    };
    return opener;
}
} // namespace

void SLHelpViewController::setUpgradeStateSource(std::function<UpgradeState()> source) {
    upgradeStateSource() = std::move(source);
}

void SLHelpViewController::setCheckResultHandler(
    std::function<void(std::optional<QString>, std::optional<QString>)> handler) {
    checkResultHandler() = std::move(handler);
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

SLHelpViewController::~SLHelpViewController() {
    if (progressWC_)
        SLNetworkAPI::sharedInstance().cancelDownload();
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
    hyperlinkButton_->setAccessibleName(hyperlinkButton_->toolTip());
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
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(12);
    buttonRow->addWidget(upgradeButton_);
    busyIndicator_ = new QProgressBar(firstContainer_);
    busyIndicator_->setObjectName("busyIndicator");
    busyIndicator_->setRange(0, 0);
    busyIndicator_->setTextVisible(false);
    busyIndicator_->setFixedWidth(80);
    busyIndicator_->hide();
    buttonRow->addWidget(busyIndicator_);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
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
    const UpgradeState state = currentUpgradeState();
    if (state.onlineVersion) {
        QString notice = SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL049");
        upgradeAvailableTextField_->setText(notice.replace(QStringLiteral("xx.xx.xx"), *state.onlineVersion));
    }
    upgradeAvailableTextField_->setVisible(state.upgradeAvailable);
}

void SLHelpViewController::upgradeButtonAction() {
    UTLogDebug("Upgrade button");
    if (upgradeButtonHandler())
        return upgradeButtonHandler()();
    if (bringRunningDownloadForward())
        return;
    if (!SLNetworkAPI::sharedInstance().reachability().isReachable()) {
        SLAlertViewController::showWithOKButtonAlertTitle(text("SL022"), text("SL047"), nullptr);
        return;
    }
    const UpgradeState state = currentUpgradeState();
    if (!state.upgradeAvailable)
        return checkByHand();
    QPointer<SLHelpViewController> weak(this);
    const QString address = state.downloadPath.value_or(QString());
    SLAlertViewController::showWithYesNoButtonAlertTitle(text("SL022"), text("SL042"),
                                                         [weak, address](SLAlertViewController*, bool yes) {
                                                             if (yes && weak)
                                                                 weak->tryUpgradeAtPath(address);
                                                         });
}

void SLHelpViewController::setChecking(bool checking) {
    upgradeButton_->setEnabled(!checking);
    upgradeButton_->setLabelAlpha(checking ? 0.5 : 1.0);
    busyIndicator_->setVisible(checking);
}

void SLHelpViewController::checkByHand() {
    setChecking(true);
    QPointer<SLHelpViewController> weak(this);
    SLNetworkAPI::sharedInstance().checkVersionCompleteBlock(
        [weak](std::optional<QString> version, std::optional<QString> path, std::optional<QString> error) {
            if (!weak)
                return;
            weak->setChecking(false);
            if (error && !error->isEmpty()) {
                SLAlertViewController::showWithOKButtonAlertTitle(text("SL022"), *error, nullptr);
                return;
            }
            if (checkResultHandler())
                checkResultHandler()(version, path);
            if (!currentUpgradeState().upgradeAvailable) {
                SLAlertViewController::showWithOKButtonAlertTitle(text("SL022"), text("SL040"), nullptr);
            } else {
                const QString address = path.value_or(QString());
                SLAlertViewController::showWithYesNoButtonAlertTitle(
                    text("SL022"), text("SL042"), [weak, address](SLAlertViewController*, bool yes) {
                        if (yes && weak)
                            weak->tryUpgradeAtPath(address);
                    });
            }
            if (weak)
                weak->loadInitialState();
        });
}

bool SLHelpViewController::bringRunningDownloadForward() {
    if (!progressWC_)
        return false;
    SLProgressWindow* window = progressWC_->window();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void SLHelpViewController::tryUpgradeAtPath(const QString& address) {
    // One download at a time: asked again, the running one's window comes forward.
    if (bringRunningDownloadForward())
        return;
    progressWC_ = std::make_unique<SLProgressWindowController>();
    QPointer<SLHelpViewController> weak(this);
    progressWC_->showWithComplete([weak](SLProgressWindowController*, bool cancelled) {
        if (cancelled)
            SLNetworkAPI::sharedInstance().cancelDownload();
        if (weak)
            weak->dropProgressWindow();
    });
    SLNetworkAPI::sharedInstance().downloadFromURL(
        address, std::nullopt,
        [weak](int64_t completed, int64_t total) {
            // Without a total the window shows a busy bar and no percentage.
            if (weak && weak->progressWC_)
                weak->progressWC_->setProgress(total > 0 ? double(completed) / double(total) : -1.0);
        },
        [weak, address](HttpClient::DownloadResult result) {
            if (weak)
                weak->downloadFinished(address, result.filePath, result.error, result.cancelled);
        });
}

void SLHelpViewController::downloadFinished(const QString& address, const std::optional<QString>& filePath,
                                            const std::optional<QString>& error, bool cancelled) {
    dropProgressWindow();
    if (filePath && !error) {
        UTTagLogDebug(UTLogTagUpdate, "download path: %@", *filePath);
        std::optional<QString> failure;
        const bool handedOver = filePath->endsWith(QLatin1String(SLPackageLauncher::kArchiveSuffix))
                                    ? unzipAndThenLaunchTheZipAtPath(*filePath, &failure)
                                    : SLPackageLauncher::handOver(*filePath, &failure);
        if (handedOver) {
            SLNetworkAPI::sharedInstance().removeDownloadFolderLater(*filePath);
            return;
        }
        // Nothing of it goes to the installer: the user hears why, and the download goes.
        SLNetworkAPI::discardDownload(*filePath);
        SLAlertViewController::showWithOKButtonAlertTitle(
            text("SL022"), failure.value_or(QStringLiteral("%1 could not be handed over.").arg(*filePath)),
            nullptr);
        return;
    }
    if (cancelled)
        return;
    UTLogAlert("Download of %@ failed: %@", address, error.value_or(QString()));
    SLAlertViewController::showWithOKButtonAlertTitle(text("SL022"), error.value_or(QString()), nullptr);
}

void SLHelpViewController::dropProgressWindow() {
    if (!progressWC_)
        return;
    progressWC_->dismiss();
    // The window may be inside its own cancel button's handler: it goes once that has returned.
    SLProgressWindowController* old = progressWC_.release();
    QMetaObject::invokeMethod(
        qApp, [old] { delete old; }, Qt::QueuedConnection);
}

bool SLHelpViewController::unzipAndThenLaunchTheZipAtPath(const QString& path,
                                                          std::optional<QString>* error) {
    return SLPackageLauncher::unzipAndThenLaunchTheZipAtPath(path, error);
}

bool SLHelpViewController::launchThePKGAtPath(const QString& path, std::optional<QString>* error) {
    return SLPackageLauncher::launchThePKGAtPath(path, error);
}

void SLHelpViewController::hyperlinkButtonAction() {
    if (!urlOpener()(QString::fromLatin1(kProductWebPageAddress)))
        UTLogWarn("Cannot open %@", QString::fromLatin1(kProductWebPageAddress));
}
