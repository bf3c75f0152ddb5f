#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>

class SLButton;
class SLTabButton;

// The row of tabs: equal widths filling the row, a 1.6-point line along the top and lines of the
// same width at both ends and between neighbours. A click does not change the selection itself:
// it asks the selection block, which decides. Main thread only.
class SLTabStackView : public QWidget {
  public:
    using SelectionBlock = std::function<void(uint64_t current, uint64_t requested)>;
    static constexpr const char* kItemInfoTitleKey = "kItemInfoTitleKey";
    static constexpr int kHeight = 38;

    explicit SLTabStackView(QWidget* parent = nullptr);

    // One tab per item, labelled by the key under kItemInfoTitleKey, tagged with its index.
    void setItems(const QList<QVariantMap>& items);
    const QList<SLTabButton*>& tabs() const { return tabs_; }

    uint64_t selection() const { return selection_; }
    // Stores the index and marks its tab.
    void setSelection(uint64_t selection);
    // Marks the tab whose tag is the index, unmarks every other one, and redraws the row.
    void setupSelection(uint64_t selection);
    void setSelectionBlock(SelectionBlock block) { selectionBlock_ = std::move(block); }

    void tabButtonAction(SLButton* tab);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutTabs();

    QList<SLTabButton*> tabs_;
    uint64_t selection_ = 0;
    SelectionBlock selectionBlock_;
};
