#include "ui/controls/SLButton.h"

#include "localization/SLLocalizedStringManager.h"
#include "platform/core/Scheduler.h"
#include "ui/controls/SLAccessible.h"
#include "ui/controls/SLTheme.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {
constexpr std::chrono::milliseconds kActionGuard{500};
}

SLButton::SLButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SLAccessible::install();
    setupUIIfNeeded();
}

SLButton::~SLButton() = default;

void SLButton::setupUIIfNeeded() {
    userInteractiveEnabled_ = true;
}

void SLButton::setSelected(bool selected) {
    const bool changed = selected != selected_;
    selected_ = selected;
    updateFocusPolicy();
    update();
    if (changed && kind_ != Kind::PushButton && kind_ != Kind::Link && QAccessible::isActive()) {
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

void SLButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void SLButton::setMouseIn(bool mouseIn) {
    mouseIn_ = mouseIn;
    update();
}

void SLButton::setLocalizedKey(const QString& key) {
    localizedKey_ = key;
    updateLayout();
    updateGeometry();
    update();
}

QString SLButton::localizedText() const {
    return localizedKey_.isEmpty()
               ? QString()
               : SLLocalizedStringManager::sharedInstance().localizedStringAtKey(localizedKey_);
}

void SLButton::setKind(Kind kind) {
    kind_ = kind;
    updateFocusPolicy();
}

void SLButton::updateFocusPolicy() {
    const bool grouped = kind_ == Kind::Choice || kind_ == Kind::PageTab;
    setFocusPolicy(kind_ == Kind::Picture  ? Qt::NoFocus
                   : grouped && !selected_ ? Qt::ClickFocus
                                           : Qt::StrongFocus);
}

QString SLButton::spokenName() const {
    return accessibleName().isEmpty() ? localizedText() : accessibleName();
}

double SLButton::focusRingRadius() const {
    return SLTheme::kButtonCornerRadius;
}

void SLButton::setLabelAlpha(double alpha) {
    labelAlpha_ = std::clamp(alpha, 0.0, 1.0);
    update();
}

void SLButton::setBackgroundColor(std::optional<QColor> color) {
    backgroundColor_ = color;
    update();
}

void SLButton::paintEvent(QPaintEvent*) {
    updateLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawButton(painter);
    if (focus_.ringVisible(this))
        SLKeyboardFocus::drawRing(painter, focusRingRect(), focusRingRadius());
}

void SLButton::enterEvent(QEnterEvent*) {
    // Hover is tracked only while the application is the active one.
    if (userInteractiveEnabled_ && QGuiApplication::applicationState() == Qt::ApplicationActive)
        setMouseIn(true);
}

void SLButton::leaveEvent(QEvent*) {
    if (userInteractiveEnabled_)
        setMouseIn(false);
}

void SLButton::mousePressEvent(QMouseEvent* event) {
    if (!userInteractiveEnabled_ || event->button() != Qt::LeftButton)
        return;
    mouseDown_ = true;
    setHighlighted(true);
}

void SLButton::mouseMoveEvent(QMouseEvent* event) {
    if (!userInteractiveEnabled_ || !mouseDown_)
        return;
    setHighlighted(rect().contains(event->position().toPoint()));
}

void SLButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!userInteractiveEnabled_ || event->button() != Qt::LeftButton || !mouseDown_)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    mouseDown_ = false;
    setHighlighted(false);
    setMouseIn(inside);
    // Only the key window's buttons act; in any other window a click changes the look alone.
    if (isActiveWindow() && inside && action_ && !actionTooSoon_)
        runAction();
}

void SLButton::performClick() {
    if (userInteractiveEnabled_ && action_ && !actionTooSoon_)
        runAction();
}

void SLButton::runAction() {
    // Armed before the action runs: an action that opens a modal dialog must not run twice.
    actionTooSoon_ = true;
    QPointer<SLButton> self(this);
    SLMainScheduler().after(kActionGuard, [self] {
        if (self)
            self->actionTooSoon_ = false;
    });
    const Action action = action_; // the action may replace itself
    action(this);
}

void SLButton::hideEvent(QHideEvent*) {
    // A hidden button gets no release: the press it was in the middle of is over too.
    mouseDown_ = false;
    setHighlighted(false);
    setMouseIn(false);
}

void SLButton::focusInEvent(QFocusEvent* event) {
    focus_.focusIn(event->reason());
    QWidget::focusInEvent(event);
    update();
}

void SLButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

SLButton* SLButton::neighbourChoice(int key) const {
    if (kind_ != Kind::Choice && kind_ != Kind::PageTab)
        return nullptr;
    QList<SLButton*> row;
    // By dynamic_cast: the buttons have no meta-object of their own for findChildren to tell by.
    for (QWidget* child : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* sibling = dynamic_cast<SLButton*>(child); sibling != nullptr && sibling->kind() == kind_ &&
                                                            sibling->isVisible() && sibling->isEnabled() &&
                                                            sibling->userInteractiveEnabled())
            row.append(sibling);
    const qsizetype at = row.indexOf(const_cast<SLButton*>(this));
    if (at < 0)
        return nullptr;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    // Up and down stay in the column when the choices form a grid.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        SLButton* nearest = nullptr;
        for (SLButton* other : row) {
            const int dy = other->y() - y();
            if (other->x() != x() || dy == 0 || (dy > 0) != forward)
                continue;
            if (nearest == nullptr || std::abs(dy) < std::abs(nearest->y() - y()))
                nearest = other;
        }
        if (nearest != nullptr)
            return nearest;
    }
    const qsizetype next = forward ? at + 1 : at - 1;
    return next >= 0 && next < row.size() ? row[next] : nullptr;
}

void SLButton::keyPressEvent(QKeyEvent* event) {
    focus_.keyPressed();
    update();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Space:
        performClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (kind_ == Kind::PushButton || kind_ == Kind::Link) {
            performClick();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (kind_ == Kind::Choice || kind_ == Kind::PageTab) {
            // An arrow chooses as it moves, as in a group of radio buttons; at the row's end it
            // stays put.
            if (SLButton* next = neighbourChoice(event->key())) {
                next->setFocus(Qt::OtherFocusReason);
                next->performClick();
            }
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
