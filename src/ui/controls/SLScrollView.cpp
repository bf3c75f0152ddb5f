#include "ui/controls/SLScrollView.h"

#include "ui/controls/SLFlippedView.h"

SLScrollView::SLScrollView(QWidget* parent) : QScrollArea(parent), documentView_(new SLFlippedView) {
    setObjectName("ScrollView");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    documentView_->setObjectName("Content container");
    // The document view takes the visible width and the height its rows need.
    setWidgetResizable(true);
    setWidget(documentView_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SLScrollView::reloadData() {
    const auto rows = documentView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A row may be the one whose click asked for the reload: it goes at once, and is freed later.
    for (QWidget* row : rows) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
}
