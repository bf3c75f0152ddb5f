#include "ui/settings/SLTabStackView.h"

#include "log/UTLog.h"
#include "ui/controls/SLTabButton.h"
#include "ui/controls/SLTheme.h"

#include <QPainter>

namespace {
// Room left for each 1.6-point line, whole pixels so tabs sit on pixel edges.
constexpr int kLineRoom = 2;
} // namespace

SLTabStackView::SLTabStackView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
}

void SLTabStackView::setItems(const QList<QVariantMap>& items) {
    qDeleteAll(tabs_);
    tabs_.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* tab = new SLTabButton(this);
        tab->setObjectName(QStringLiteral("tab%1").arg(i));
        tab->setLocalizedKey(items[i].value(kItemInfoTitleKey).toString());
        tab->setTagInteger(uint64_t(i));
        tab->setAction([this](SLButton* button) { tabButtonAction(button); });
        tab->show();
        tabs_.append(tab);
    }
    layoutTabs();
    setupSelection(selection_);
}

void SLTabStackView::setSelection(uint64_t selection) {
    selection_ = selection;
    setupSelection(selection);
}

void SLTabStackView::setupSelection(uint64_t selection) {
    for (SLTabButton* tab : tabs_)
        tab->setSelected(tab->tagInteger() == selection);
    update();
}

void SLTabStackView::tabButtonAction(SLButton* tab) {
    if (!selectionBlock_)
        return;
    selectionBlock_(selection_, tab->tagInteger());
    UTLogDebug("Tab index %@", QString::number(tab->tagInteger()));
}

void SLTabStackView::resizeEvent(QResizeEvent*) {
    layoutTabs();
}

void SLTabStackView::layoutTabs() {
    const int count = int(tabs_.size());
    if (count == 0)
        return;
    const int inner = width() - kLineRoom * (count + 1);
    for (int i = 0; i < count; ++i) {
        const int left = kLineRoom * (i + 1) + inner * i / count;
        const int right = kLineRoom * (i + 1) + inner * (i + 1) / count;
        tabs_[i]->setGeometry(left, kLineRoom, right - left, height() - kLineRoom);
    }
}

void SLTabStackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), SLTheme::themeBackgroundGrayColor());
    const double line = SLTheme::kBorderLineWidth;
    const QColor color = SLTheme::themeBorderColor();
    painter.fillRect(QRectF(0, (kLineRoom - line) / 2, width(), line), color);
    const double offset = (kLineRoom - line) / 2;
    painter.fillRect(QRectF(offset, 0, line, height()), color);
    for (SLTabButton* tab : tabs_)
        painter.fillRect(QRectF(tab->geometry().right() + 1 + offset, 0, line, height()), color);
}
