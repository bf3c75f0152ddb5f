#include "ui/settings/SLZodivozuzList.h"

#include "ui/controls/SLFlippedView.h"
#include "ui/settings/SLZodivozuzIcon.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

SLZodivozuzList::SLZodivozuzList(QWidget* parent) : SLScrollView(parent) {
    setObjectName("zodivozuzList");
    // A picture, not a control: no stop of Tab.
    setFocusPolicy(Qt::NoFocus);
    // White like the page it lies on.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    documentView()->setPalette(white);
    documentView()->setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QHBoxLayout(documentView());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (int tag = 0; tag < kIconCount; ++tag) {
        auto* icon = new SLZodivozuzIcon(uint64_t(tag), documentView());
        icon->setFixedSize(200, 96);
        icon->setGraphicsEffect(new QGraphicsOpacityEffect(icon));
        icon->setVisible(tag == 0);
        row->addWidget(icon);
        icons_.append(icon);
    }
    row->addStretch(1);
    reloadData();
}

void SLZodivozuzList::reloadData() {
    // The icons are made once; a reload only shows or hides the first.
    firstIconOpacity_ = showOne_ ? 1.0 : 0.0;
    static_cast<QGraphicsOpacityEffect*>(icons_.first()->graphicsEffect())->setOpacity(firstIconOpacity_);
}
