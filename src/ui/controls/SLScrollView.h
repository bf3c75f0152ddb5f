#pragma once

#include <QScrollArea>

class SLFlippedView;
class SLScrollViewDelegate;

// The base of the scrolling lists: a document view pinned to the left, right and top of the
// visible area, emptied by reloadData() for a subclass to fill from the delegate's items.
// Main thread only.
class SLScrollView : public QScrollArea {
  public:
    explicit SLScrollView(QWidget* parent = nullptr);

    SLFlippedView* documentView() const { return documentView_; }
    // Not owned; the page that owns the list outlives it.
    SLScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(SLScrollViewDelegate* delegate) { delegate_ = delegate; }

    // Removes every row; subclasses then build theirs from the delegate's array.
    virtual void reloadData();

  private:
    SLFlippedView* documentView_;
    SLScrollViewDelegate* delegate_ = nullptr;
};
