#include "ui/controls/SLFlippedView.h"

SLFlippedView::SLFlippedView(QWidget* parent) : QWidget(parent) {}
