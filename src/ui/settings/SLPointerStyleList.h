#pragma once

#include "model/SLPointerStyle.h"
#include "ui/controls/SLScrollView.h"

#include <QList>

#include <cstdint>

class SLButton;
class SLPointStyleItem;
class SLPointerStyleListDelegate;

// The grid of pointer styles, five to a row and never fewer than five cells (the spare ones are
// hidden placeholders). Main thread only.
class SLPointerStyleList : public SLScrollView {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kSpacing = 10;

    explicit SLPointerStyleList(QWidget* parent = nullptr);

    // Not owned; the page that owns the list outlives it.
    void setStyleDelegate(SLPointerStyleListDelegate* delegate) { styleDelegate_ = delegate; }

    void reloadData() override;
    uint64_t selectedID() const { return selectedID_; }
    // Stores the identifier and marks its cell alone.
    void setSelectedID(uint64_t identifier);
    void setupSelection(uint64_t identifier);
    uint64_t imageSize() const { return imageSize_; }
    void setImageSize(uint64_t level);

    void itemAction(SLButton* item);
    void deleteAction(SLPointStyleItem* item);

    // Every cell, placeholders included, in grid order.
    const QList<SLPointStyleItem*>& items() const { return items_; }
    SLPointStyleItem* itemWithTag(uint64_t identifier) const;
    // What a screen reader calls a cell: the built-in picture's name, "Your picture n" for the
    // user's n-th own picture, "Add picture" for the add entry.
    static QString spokenName(const SLPointerStyle& style, int ownIndex);

  private:
    SLPointerStyleListDelegate* styleDelegate_ = nullptr;
    uint64_t selectedID_ = 0;
    uint64_t imageSize_ = 1;
    QList<SLPointStyleItem*> items_;
};
