#pragma once

#include "ui/controls/SLViewController.h"

#include <QList>

#include <cstdint>

class QLabel;
class SLButton;
class SLOptionButton;
class SLRoundButton;

// Tab 0: what the presenter's hot button does, one option per function (tagged with its value),
// with a picture of the chosen function, and the shortcuts to the pointer page and the tutorial.
// A choice acts on the device being edited at once; the window's closing stores it.
// Main thread only.
class SLButtonSettingViewController : public SLViewController {
  public:
    explicit SLButtonSettingViewController(QWidget* parent = nullptr);

    // Reloads the shown choice from the device; runs each time the page is about to appear.
    void loadInitialState();
    // Stores the mode, marks its option and sets the button-mode flag (on for 0 and 1).
    void setButtonMode(uint64_t mode);
    void buttonModeButtonAction(SLButton* option);
    void setupButtonModeAppearance(uint64_t mode);
    void pointerStylesButtonAction();
    void tutorialButtonAction();

    uint64_t buttonMode() const { return buttonMode_; }
    const QList<SLOptionButton*>& options() const { return options_; }
    SLRoundButton* pointerStyleButton() const { return pointerStyleButton_; }
    SLRoundButton* tutorialButton() const { return tutorialButton_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setupUIIfNeeded();

    QWidget* firstContainer_ = nullptr;
    uint64_t buttonMode_ = 0;
    QWidget* settingButtonContainer_ = nullptr;
    QList<SLOptionButton*> options_;
    QLabel* illustration_ = nullptr;
    SLRoundButton* pointerStyleButton_ = nullptr;
    SLRoundButton* tutorialButton_ = nullptr;
};
