#pragma once

#include <QList>
#include <QWidget>

class SLButton;
class SLHyperlinkButton;
class SLTextField;
class SLTutorialViewDelegate;

// The tutorial's one long page: the overview (heading, a link per function, the legend of single
// and double presses) and one section per hot-button function. Main thread only.
class SLTutorialView : public QWidget {
  public:
    explicit SLTutorialView(QWidget* parent = nullptr);

    // Not owned.
    void setDelegate(SLTutorialViewDelegate* delegate) { delegate_ = delegate; }
    // Overview first, then blackout, start and stop, cursor, magnifier, highlighter.
    const QList<QWidget*>& sections() const { return sections_; }
    const QList<SLHyperlinkButton*>& links() const { return links_; }

    // A link row was clicked: asks the delegate to bring that section's top edge to the top.
    void sectionButtonAction(SLButton* link);
    // A text field of the page: clear, borderless, not selectable, left-aligned, theme font.
    static SLTextField* textFieldFactory(QWidget* parent);

  private:
    void setupUIIfNeeded();
    QWidget* buildOverview();

    SLTutorialViewDelegate* delegate_ = nullptr;
    QList<QWidget*> sections_;
    QList<SLHyperlinkButton*> links_;
};
