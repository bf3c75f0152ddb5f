#pragma once

#include <QFont>
#include <QString>

// A single-line label made to fit its width: the theme font shrinks one point at a time while the
// text plus the spare room is wider than the width, down to the theme's smallest size; a text that
// still does not fit is elided with an ellipsis, never cut off unseen. Main thread only.
class SLLabelFit {
  public:
    SLLabelFit(const QString& text, double width, const QFont& font, double spare);

    const QFont& font() const { return font_; }
    const QString& text() const { return text_; }
    bool elided() const { return elided_; }
    // The width the text needs at the given font, spare room included.
    static double neededWidth(const QString& text, const QFont& font, double spare);

  private:
    QFont font_;
    QString text_;
    bool elided_ = false;
};
