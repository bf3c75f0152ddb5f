#include "ui/controls/SLButton.h"

#include "localization/SLLocalizedStringManager.h"
#include "platform/core/Scheduler.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {
constexpr std::chrono::milliseconds kActionGuard{500};
}

SLButton::SLButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setupUIIfNeeded();
}

SLButton::~SLButton() = default;

void SLButton::setupUIIfNeeded() {
    userInteractiveEnabled_ = true;
}

void SLButton::setSelected(bool selected) {
    selected_ = selected;
    update();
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
