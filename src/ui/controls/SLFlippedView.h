#pragma once

#include <QWidget>

// A plain view whose origin is its top-left corner, as every Qt widget's is: the document view
// of a scrolling list, so rows are laid out downwards from the top.
class SLFlippedView : public QWidget {
  public:
    explicit SLFlippedView(QWidget* parent = nullptr);
};
