#pragma once

#include <QWidget>

class QLabel;
class SLTextField;

// One function of the tutorial: its icon with the title beside it, the step picture below, and
// optionally the note under the picture.
class SLTutorialSectionView : public QWidget {
  public:
    static constexpr int kStepHeight = 190;
    // The width of the page's text: the tutorial window less its margins and the scroll bar.
    static constexpr int kTextWidth = 480;

    SLTutorialSectionView(const QString& iconName, const QString& titleKey, const QString& stepImageName,
                          bool withNote, QWidget* parent = nullptr);

    QLabel* icon() const { return icon_; }
    SLTextField* title() const { return title_; }
    QLabel* step() const { return step_; }
    SLTextField* note() const { return note_; }

  private:
    QLabel* icon_;
    SLTextField* title_;
    QLabel* step_;
    SLTextField* note_ = nullptr;
};
