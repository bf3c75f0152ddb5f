#pragma once

#include "platform/core/SLNotificationCenter.h"
#include "ui/controls/SLViewController.h"

#include <QList>

#include <cstdint>

class SLEmptyViewController;
class SLRoundButton;
class SLTabStackView;
class SLTextField;
class SLWindowTitleView;
class SLZodivozuzIcon;

// The settings window's content: title bar, tab row, the four pages (the empty page over them
// while no receiver is plugged in), the presenter picture and OK and Cancel. The pages change the
// device's working values at once; any window closing stores them, Cancel reverts them first. The
// keyboard walks the controls in reading order.
// Main thread only.
class SLMainViewController : public SLViewController {
  public:
    static constexpr int kPageCount = 4;

    explicit SLMainViewController(QWidget* parent = nullptr);
    ~SLMainViewController() override;

    // Shows the page of the index (a tab's index, 0 to 3); any other index hides all four.
    void setupSelection(uint64_t index);
    void checkDirtyAndShowAlertWhenNeedChangeTab(uint64_t current, uint64_t requested);
    // The empty page is shown and the presenter picture hidden unless a receiver is present.
    void dongleInset(bool inserted);
    void okButtonAction();
    void cancelButtonAction();

    void windowWillCloseNotificationAction(const SLNotification& notification);
    void changeTabNotificationAction(const SLNotification& notification);
    void dongleInsertNotificationAction(const SLNotification& notification);

    SLWindowTitleView* titleView() const { return titleView_; }
    SLTabStackView* tabStackView() const { return tabStackView_; }
    QWidget* pageContainer(int index) const { return containers_.value(index); }
    QWidget* emptyViewContainer() const { return emptyViewContainer_; }
    const QList<SLViewController*>& viewControllers() const { return viewControllers_; }
    SLZodivozuzIcon* zodivozuzIcon() const { return zodivozuzIcon_; }
    SLRoundButton* okButton() const { return okButton_; }
    SLRoundButton* cancelButton() const { return cancelButton_; }

    // The next tab (or with a negative step the previous one), round the row.
    void stepTab(int step);

  protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+Tab and Ctrl+PgDown (back with Shift or PgUp) change the tab; Return is OK and Escape
    // Cancel when the focused control does not use the key.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setupUIIfNeeded();
    QWidget* buildPageArea();
    QWidget* buildBottomBar();
    QWidget* buildEmptyPage();
    void closeWindow();

    SLWindowTitleView* titleView_ = nullptr;
    SLTextField* titleTextField_ = nullptr;
    SLTabStackView* tabStackView_ = nullptr;
    QWidget* mainView_ = nullptr;
    QWidget* tabPageViewContainer_ = nullptr;
    QList<QWidget*> containers_;
    QWidget* emptyViewContainer_ = nullptr;
    QList<SLViewController*> viewControllers_;
    SLEmptyViewController* emptyViewController_ = nullptr;
    SLZodivozuzIcon* zodivozuzIcon_ = nullptr;
    SLRoundButton* okButton_ = nullptr;
    SLRoundButton* cancelButton_ = nullptr;
    SLObservation changeTabObservation_;
    SLObservation dongleInsertObservation_;
    SLObservation windowWillCloseObservation_;
    bool registeredForClose_ = false;
};
