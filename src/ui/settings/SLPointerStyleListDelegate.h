#pragma once

#include "model/SLPointerStyle.h"

class SLPointerStyleList;

// What the style grid asks its page: the styles to show, and what to do on a choice or a delete.
class SLPointerStyleListDelegate {
  public:
    virtual ~SLPointerStyleListDelegate() = default;
    virtual SLPointerStyleArray dataArrayScrollView(SLPointerStyleList* list) = 0;
    virtual void changeSelectionAtPointerStyleList(SLPointerStyleList* list) = 0;
    virtual void pointerStyleListDeletePointerStyle(SLPointerStyleList* list,
                                                    const SLPointerStyleRef& style) = 0;
};
