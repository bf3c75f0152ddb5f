#include "ui/controls/SLKeyboardFocus.h"

#include "ui/controls/SLTheme.h"

#include <QList>
#include <QPainter>
#include <QWidget>

QColor SLKeyboardFocus::ringColor() {
    return SLTheme::themeBlueColor();
}

void SLKeyboardFocus::focusIn(Qt::FocusReason reason) {
    byKeyboard_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

bool SLKeyboardFocus::ringVisible(const QWidget* control) const {
    return byKeyboard_ && control->hasFocus();
}

void SLKeyboardFocus::drawRing(QPainter& painter, const QRectF& rect, double radius) {
    painter.save();
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ringColor(), kRingWidth));
    const double half = kRingWidth / 2;
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
    painter.restore();
}

namespace {
void collect(QWidget* parent, QList<QWidget*>& chain) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        // Every focusable control, Tab's stop or not: a choice becomes the stop of its group when
        // chosen, and must then already stand in its place.
        if (widget->focusPolicy() != Qt::NoFocus)
            chain.append(widget);
        collect(widget, chain);
    }
}
} // namespace

void SLKeyboardFocus::orderTabChain(QWidget* root) {
    QList<QWidget*> chain;
    collect(root, chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
