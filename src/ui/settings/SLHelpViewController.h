#pragma once

#include "ui/controls/SLViewController.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QProgressBar;
class SLHyperlinkButton;
class SLProgressWindowController;
class SLRoundButton;
class SLTextField;

// Tab 3: the product and its version, the link to the product web page, the notice that a newer
// version exists and the upgrade button. Main thread only.
class SLHelpViewController : public SLViewController {
  public:
    // The product web page: the link's text and where it leads.
    static constexpr const char* kProductWebPageAddress = "https://stagelume.org/varia-zodivozuz";
    static constexpr const char* kProductName = "Stagelume for Varia Zodivozuz";

    // What the update service knows: the version online (if any), whether it is newer, and
    // where its installer is.
    struct UpgradeState {
        std::optional<QString> onlineVersion;
        bool upgradeAvailable = false;
        std::optional<QString> downloadPath;
    };
    // Where the page reads the update state from; the application shell sets it. Without one
    // nothing is known.
    static void setUpgradeStateSource(std::function<UpgradeState()> source);
    // Where a check by hand stores what it found (version, download address); the application
    // shell sets it, and the state source then answers from it.
    static void
    setCheckResultHandler(std::function<void(std::optional<QString>, std::optional<QString>)> handler);
    // Replaces the upgrade button's own flow (check, ask, download, hand over) when set.
    static void setUpgradeButtonHandler(std::function<void()> handler);
    // Opens an address in the desktop's browser; tests give their own.
    static void setUrlOpener(std::function<bool(const QString&)> opener);

    explicit SLHelpViewController(QWidget* parent = nullptr);
    ~SLHelpViewController() override;

    void loadInitialState();
    // Checks unless a newer version is known, asks, then downloads and hands the package over.
    void upgradeButtonAction();
    // Shows the progress window and downloads the address; while a download runs, brings its
    // window forward instead.
    void tryUpgradeAtPath(const QString& address);
    bool unzipAndThenLaunchTheZipAtPath(const QString& path, std::optional<QString>* error);
    bool launchThePKGAtPath(const QString& path, std::optional<QString>* error);
    void hyperlinkButtonAction();

    SLTextField* pruductNameTextField() const { return pruductNameTextField_; }
    SLHyperlinkButton* hyperlinkButton() const { return hyperlinkButton_; }
    SLTextField* upgradeAvailableTextField() const { return upgradeAvailableTextField_; }
    SLRoundButton* upgradeButton() const { return upgradeButton_; }
    QProgressBar* busyIndicator() const { return busyIndicator_; }
    // The running download's window.
    SLProgressWindowController* progressWC() const { return progressWC_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setupUIIfNeeded();
    void checkByHand();
    void setChecking(bool checking);
    void downloadFinished(const QString& address, const std::optional<QString>& filePath,
                          const std::optional<QString>& error, bool cancelled);
    void dropProgressWindow();
    // True when a download runs; its window is then shown in front.
    bool bringRunningDownloadForward();

    QWidget* firstContainer_ = nullptr;
    SLTextField* pruductNameTextField_ = nullptr;
    SLHyperlinkButton* hyperlinkButton_ = nullptr;
    SLTextField* upgradeAvailableTextField_ = nullptr;
    SLRoundButton* upgradeButton_ = nullptr;
    QProgressBar* busyIndicator_ = nullptr;
    std::unique_ptr<SLProgressWindowController> progressWC_;
};
