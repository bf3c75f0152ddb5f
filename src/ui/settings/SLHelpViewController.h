#pragma once

#include "ui/controls/SLViewController.h"

#include <QString>

#include <functional>
#include <optional>

class SLHyperlinkButton;
class SLRoundButton;
class SLTextField;

// Tab 3: the product and its version, the link to the product web page, the notice that a newer
// version exists and the upgrade button. Main thread only.
class SLHelpViewController : public SLViewController {
  public:
    // The product web page: the link's text and where it leads.
    static constexpr const char* kProductWebPageAddress = "https://stagelume.org/varia-zodivozuz";
    static constexpr const char* kProductName = "Stagelume for Varia Zodivozuz";

    // What the update service knows: the version online (if any) and whether it is newer.
    struct UpgradeState {
        std::optional<QString> onlineVersion;
        bool upgradeAvailable = false;
    };
    // Where the page reads the update state from; the application shell sets it. Without one
    // nothing is known.
    static void setUpgradeStateSource(std::function<UpgradeState()> source);
    // Run by the upgrade button; the update service sets it. Without one the button does nothing.
    static void setUpgradeButtonHandler(std::function<void()> handler);
    // Opens an address in the desktop's browser; tests give their own.
    static void setUrlOpener(std::function<bool(const QString&)> opener);

    explicit SLHelpViewController(QWidget* parent = nullptr);

    void loadInitialState();
    void upgradeButtonAction();
    void hyperlinkButtonAction();

    SLTextField* pruductNameTextField() const { return pruductNameTextField_; }
    SLHyperlinkButton* hyperlinkButton() const { return hyperlinkButton_; }
    SLTextField* upgradeAvailableTextField() const { return upgradeAvailableTextField_; }
    SLRoundButton* upgradeButton() const { return upgradeButton_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setupUIIfNeeded();

    QWidget* firstContainer_ = nullptr;
    SLTextField* pruductNameTextField_ = nullptr;
    SLHyperlinkButton* hyperlinkButton_ = nullptr;
    SLTextField* upgradeAvailableTextField_ = nullptr;
    SLRoundButton* upgradeButton_ = nullptr;
};
