#pragma once

#include "ui/controls/SLButton.h"
#include "ui/controls/SLTheme.h"

#include <QFont>

// A link: a left-aligned, always underlined label without a border, with the pointing-hand cursor
// over it. In the theme's blue and font unless told otherwise; pressed, its colour darkens.
class SLHyperlinkButton : public SLButton {
  public:
    explicit SLHyperlinkButton(QWidget* parent = nullptr);

    QColor linkColor() const { return linkColor_.value_or(SLTheme::themeBlueColor()); }
    void setLinkColor(const QColor& color);
    QFont linkFont() const { return linkFont_.value_or(SLTheme::themeFont()); }
    void setLinkFont(const QFont& font);

    QSize sizeHint() const override;

  protected:
    void drawButton(QPainter& painter) override;

  private:
    std::optional<QColor> linkColor_;
    std::optional<QFont> linkFont_;
};
