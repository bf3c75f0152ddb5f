#pragma once

#include <QLabel>

// A text label of the theme. A wrapping field is 196 points wide by nature and as tall as its
// text needs at that width; any other keeps the whole of its single line. A label with a key
// shows that key's text in the user's language. Main thread only.
class SLTextField : public QLabel {
  public:
    static constexpr int kWrappingWidth = 196;

    explicit SLTextField(QWidget* parent = nullptr);

    const QString& localizedKey() const { return localizedKey_; }
    void setLocalizedKey(const QString& key);
    void setTextColor(const QColor& color);
    void setWraps(bool wraps);
    bool wraps() const { return wordWrap(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    QString localizedKey_;
};
