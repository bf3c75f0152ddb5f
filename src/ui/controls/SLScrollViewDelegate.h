#pragma once

#include <QVariantList>

class SLScrollView;

// Where a scrolling list gets its items.
class SLScrollViewDelegate {
  public:
    virtual ~SLScrollViewDelegate() = default;
    virtual QVariantList dataArrayScrollView(SLScrollView* scrollView) = 0;
};
