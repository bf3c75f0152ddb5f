#include "ui/settings/SLPointStyleItem.h"

#include "localization/SLLocalizedStringManager.h"
#include "ui/controls/SLTheme.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

SLPointStyleItem::SLPointStyleItem(QWidget* parent) : SLButton(parent) {
    setFixedSize(kSide, kSide);
    setKind(Kind::Choice);
}

void SLPointStyleItem::setPointerTag(uint64_t tag) {
    pointerTag_ = tag;
    // The add entry opens a file dialog: a push button, which the arrows between choices skip.
    setKind(tag == SLPointerStyle::AddImage ? Kind::PushButton : Kind::Choice);
}

QRectF SLPointStyleItem::focusRingRect() const {
    // Inside the cell's border, which shows the selection.
    return QRectF(rect()).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset);
}

double SLPointStyleItem::focusRingRadius() const {
    return SLTheme::kWindowCornerRadius - kRingInset;
}

void SLPointStyleItem::setImage(const QImage& image) {
    image_ = image;
    update();
}

void SLPointStyleItem::setImageSize(uint64_t level) {
    imageSize_ = level;
    update();
}

double SLPointStyleItem::imageScale(uint64_t level) {
    switch (level) {
    case 0:
        return 0.5;
    case 1:
        return 0.75;
    default:
        return 1.0;
    }
}

QRectF SLPointStyleItem::imageRect() const {
    if (image_.isNull())
        return {};
    const double inset = 6;
    const double width = (kSide - 2 * inset) * imageScale(imageSize_);
    const QSizeF picture = QSizeF(image_.size()).scaled(width, width, Qt::KeepAspectRatio);
    return {(kSide - picture.width()) / 2, (kSide - picture.height()) / 2, picture.width(), picture.height()};
}

QColor SLPointStyleItem::borderColor() const {
    const bool pressedInside = mouseDown() && highlighted();
    if (selected() || pressedInside)
        return SLTheme::themeBlueColor();
    if (mouseDown() || mouseIn())
        return SLTheme::themeBlueHighlightedColor();
    return Qt::transparent;
}

double SLPointStyleItem::borderWidth() const {
    return selected() || (mouseDown() && highlighted()) ? 3 : 1;
}

void SLPointStyleItem::drawButton(QPainter& painter) {
    const double border = borderWidth();
    QPainterPath cell;
    const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    cell.addRoundedRect(frame, SLTheme::kWindowCornerRadius, SLTheme::kWindowCornerRadius);
    painter.fillPath(cell, SLTheme::themeBackgroundGrayColor());
    painter.setOpacity(labelAlpha());
    if (!image_.isNull())
        painter.drawImage(imageRect(), image_);
    painter.setOpacity(1);
    painter.setPen(QPen(borderColor(), border));
    painter.drawPath(cell);
}

QMenu* SLPointStyleItem::makeContextMenu() {
    if (pointerTag_ != SLPointerStyle::UserImage)
        return nullptr;
    auto* menu = new QMenu(QStringLiteral("Menu"));
    QAction* remove =
        menu->addAction(SLLocalizedStringManager::sharedInstance().localizedStringAtKey("SL033"));
    QPointer<SLPointStyleItem> self(this);
    QObject::connect(remove, &QAction::triggered, menu, [self] {
        if (self && self->requestDeleteAction_)
            self->requestDeleteAction_(self);
    });
    return menu;
}

void SLPointStyleItem::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeContextMenu();
    if (menu == nullptr)
        return;
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void SLPointStyleItem::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        SLButton::keyPressEvent(event);
        return;
    }
    const QPoint centre = rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
    contextMenuEvent(&menu);
}
