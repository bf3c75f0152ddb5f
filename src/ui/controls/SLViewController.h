#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// The base of every page and dialog content: a view that fills itself with its background colour
// and logs its appearing and disappearing under the view tag. Main thread only.
class SLViewController : public QWidget {
  public:
    SLViewController(QString className, QWidget* parent = nullptr);
    ~SLViewController() override;

    const QString& className() const { return className_; }
    const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<QColor> color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QString className_;
    std::optional<QColor> backgroundColor_;
};
