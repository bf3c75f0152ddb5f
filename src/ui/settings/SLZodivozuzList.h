#pragma once

#include "ui/controls/SLScrollView.h"

#include <QList>

class SLZodivozuzIcon;

// The presenter pictures of the tool page: five icons made once, side by side, of which only the
// first is ever visible, opaque while a presenter is paired and transparent otherwise.
class SLZodivozuzList : public SLScrollView {
  public:
    static constexpr int kIconCount = 5;

    explicit SLZodivozuzList(QWidget* parent = nullptr);

    bool showOne() const { return showOne_; }
    void setShowOne(bool show) { showOne_ = show; }
    // Applies showOne to the first icon (the icons are not rebuilt).
    void reloadData() override;
    // The first icon's opacity as last applied: 1 or 0.
    double firstIconOpacity() const { return firstIconOpacity_; }
    const QList<SLZodivozuzIcon*>& icons() const { return icons_; }

  private:
    bool showOne_ = false;
    double firstIconOpacity_ = 0;
    QList<SLZodivozuzIcon*> icons_;
};
