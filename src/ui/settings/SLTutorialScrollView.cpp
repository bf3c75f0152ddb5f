#include "ui/settings/SLTutorialScrollView.h"

#include "ui/controls/SLFlippedView.h"
#include "ui/settings/SLTutorialView.h"

#include <QScrollBar>
#include <QVBoxLayout>

SLTutorialScrollView::SLTutorialScrollView(QWidget* parent)
    : SLScrollView(parent), tutorialView_(new SLTutorialView(documentView())) {
    setObjectName("tutorialScrollView");
    auto* fill = new QVBoxLayout(documentView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(tutorialView_);
    tutorialView_->setDelegate(this);
}

void SLTutorialScrollView::scrollToOffset(double offset) {
    verticalScrollBar()->setValue(int(std::lround(offset)));
}

double SLTutorialScrollView::verticalPosition() const {
    return verticalScrollBar()->value();
}

void SLTutorialScrollView::tutorialViewRequestToScrollOffset(SLTutorialView*, double offset) {
    scrollToOffset(offset);
}
