#pragma once

#include "ui/controls/SLKeyboardFocus.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

// The base of every button: the interaction states, hover tracking, the click with its
// half-second guard against double clicks, the page's tags and the label key. Variants draw
// themselves in drawButton(). Main thread only.
class SLButton : public QWidget {
  public:
    using Action = std::function<void(SLButton*)>;
    // What the button is to the keyboard and to a screen reader. Space presses every kind; Return
    // presses a push button or a link and is otherwise left to the window (its OK); the arrow keys
    // move the choice among the neighbouring choices (or tabs) of the same parent. Of a group of
    // choices only the chosen one is a stop of Tab, as with radio buttons. A picture drawn as a
    // button (the presenter's) takes no focus and is an image to a screen reader.
    enum class Kind { PushButton, Choice, PageTab, Link, Picture };

    explicit SLButton(QWidget* parent = nullptr);
    ~SLButton() override;

    bool selected() const { return selected_; }
    void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool mouseIn() const { return mouseIn_; }
    virtual void setMouseIn(bool mouseIn);
    bool mouseDown() const { return mouseDown_; }

    // False makes the button inert: it keeps its look and ignores the pointer.
    bool userInteractiveEnabled() const { return userInteractiveEnabled_; }
    void setUserInteractiveEnabled(bool enabled) { userInteractiveEnabled_ = enabled; }

    uint64_t tagInteger() const { return tagInteger_; }
    void setTagInteger(uint64_t tag) { tagInteger_ = tag; }
    const QString& tagString() const { return tagString_; }
    void setTagString(const QString& tag) { tagString_ = tag; }

    const QString& localizedKey() const { return localizedKey_; }
    void setLocalizedKey(const QString& key);
    // The text of the key in the user's language; empty without a key.
    QString localizedText() const;

    // Run on a click; a button without one still changes its look.
    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // Runs the action as a click would (the keyboard's way), under the same half-second guard.
    void performClick();
    // Within half a second of its action a button does not run it again.
    bool actionTooSoon() const { return actionTooSoon_; }

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    // What a screen reader calls the button: the accessible name when one is set, else the label.
    virtual QString spokenName() const;
    // The choice (or tab) the arrow key leads to from this one; null at the end of the row.
    SLButton* neighbourChoice(int key) const;

    // Opacity of the label and picture, so a page can dim a button it has disabled.
    double labelAlpha() const { return labelAlpha_; }
    void setLabelAlpha(double alpha);

    // A fill behind the button's content; each variant says what it draws without one.
    const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<QColor> color);

    // Picks the label and picture for the current state; called before every draw.
    virtual void updateLayout() {}

  protected:
    virtual void drawButton(QPainter& painter) = 0;
    // The ring's outline while the button has the keyboard focus.
    virtual QRectF focusRingRect() const { return QRectF(rect()); }
    virtual double focusRingRadius() const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void setupUIIfNeeded();
    void updateFocusPolicy();
    void runAction();

    bool actionTooSoon_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    bool mouseIn_ = false;
    bool mouseDown_ = false;
    bool userInteractiveEnabled_ = false;
    uint64_t tagInteger_ = 0;
    QString tagString_;
    QString localizedKey_;
    Action action_;
    double labelAlpha_ = 1.0;
    std::optional<QColor> backgroundColor_;
    Kind kind_ = Kind::PushButton;
    SLKeyboardFocus focus_;
};
