#pragma once

#include "ui/controls/SLViewController.h"

#include <functional>
#include <memory>

class QEventLoop;
class SLAlertButton;
class SLTextField;
class SLWindow;

// The one dialog of the application: a title, a message and one or two buttons in a themed,
// application-modal window. Showing it blocks the caller in an event loop of its own until the
// user answers; the answer then goes to the block. Return answers with the default button,
// Escape with the other (No, Cancel); a one-button dialog answers with its button to either.
// Main thread only.
class SLAlertViewController : public SLViewController {
  public:
    using Block = std::function<void(SLAlertViewController*, bool)>;

    static constexpr int kContentWidth = 256;

    // Two buttons labelled with the given texts; the block gets true for the first.
    static std::unique_ptr<SLAlertViewController> showAlertTitle(const QString& title, const QString& message,
                                                                 const QString& button1,
                                                                 const QString& button2, Block block);
    // One button, labelled OK (the button text is not used); the block gets true.
    static std::unique_ptr<SLAlertViewController> showAlertTitle(const QString& title, const QString& message,
                                                                 const QString& button, Block block);
    // No and Yes, in that order; the block gets true for Yes. Return means Yes.
    static std::unique_ptr<SLAlertViewController>
    showWithYesNoButtonAlertTitle(const QString& title, const QString& message, Block block);
    static std::unique_ptr<SLAlertViewController>
    showWithOKButtonAlertTitle(const QString& title, const QString& message, Block block);

    SLAlertViewController(bool showSecondButton, QString titleText, QString text, Block action);
    ~SLAlertViewController() override;

    // Runs the dialog and returns when it is answered; does nothing while it is shown. (Hides
    // QWidget::show on purpose: the controller is shown only inside its own window.)
    void show();
    // Ends the modal loop if one runs, and clears isShown.
    void dismiss();
    bool isShown() const { return isShown_; }

    bool showSecondButton() const { return showSecondButton_; }
    SLTextField* titleTextField() const { return titleTextField_; }
    SLTextField* textField() const { return textField_; }
    SLAlertButton* button1() const { return button1_; }
    SLAlertButton* button2() const { return button2_; }
    // The window while the dialog is shown.
    SLWindow* alertWindow() const { return window_.get(); }
    // Which button Return presses: button1 unless set (the Yes/No dialog's Yes is button2).
    void setReturnPressesSecondButton(bool second);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void prepareView();
    void answer(bool first);
    void placeWindow(QWidget* behind);

    bool showSecondButton_;
    bool isShown_ = false;
    SLTextField* titleTextField_ = nullptr;
    SLTextField* textField_ = nullptr;
    SLAlertButton* button1_ = nullptr;
    SLAlertButton* button2_ = nullptr;
    QString text_;
    QString titleText_;
    Block action_;
    bool returnPressesSecondButton_ = false;
    std::unique_ptr<SLWindow> window_;
    QEventLoop* loop_ = nullptr;
};
