#pragma once

#include "model/SLPointerStyle.h"
#include "ui/controls/SLViewController.h"
#include "ui/controls/UTSliderDelegate.h"
#include "ui/settings/SLPointerStyleListDelegate.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class SLButton;
class SLPointerStyleList;
class SLPresentDesktopItem;
class SLRoundButton;
class UTSlider;

// Tab 1: the pointer's picture (the catalogue's styles, adding and deleting the user's own), its
// size and speed, the presentation screen and the reset. Every choice acts on the device being
// edited at once; style and size also tell the overlay. Main thread only.
class SLPointerStyleViewController : public SLViewController,
                                     public SLPointerStyleListDelegate,
                                     public UTSliderDelegate {
  public:
    using OpenFileBlock = std::function<void(bool success, const SLPointerStyleRef& style)>;
    using DeleteBlock = std::function<void(bool success)>;
    // Asks the user for files; answers nothing when cancelled. The real one is a non-modal file
    // dialog; tests give their own.
    using FileChooser = std::function<void(QWidget* parent, std::function<void(std::optional<QStringList>)>)>;

    explicit SLPointerStyleViewController(QWidget* parent = nullptr);

    void loadInitialState();
    const SLPointerStyleArray& pointerStyles() const { return pointerStyles_; }
    void setPointerStyles(SLPointerStyleArray styles);
    void sizeSliderAction(UTSlider* slider);
    void speedSliderAction(UTSlider* slider);
    void presentDesktopButtonAction(SLButton* item);
    uint64_t presentDesktop() const { return presentDesktop_; }
    void setPresentDesktop(uint64_t value);
    void updatePresentDesktopAppearance(uint64_t value);
    void resetButtonAction();
    void performSelectPointerStyleItem(SLPointerStyleRef style, bool consideringAdditionTag);
    void updatePointerStyleAppearance();
    void openFile(OpenFileBlock block);
    void deletePointer(const SLPointerStyleRef& style, DeleteBlock block);

    void setFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }

    // SLPointerStyleListDelegate
    SLPointerStyleArray dataArrayScrollView(SLPointerStyleList* list) override;
    void changeSelectionAtPointerStyleList(SLPointerStyleList* list) override;
    void pointerStyleListDeletePointerStyle(SLPointerStyleList* list,
                                            const SLPointerStyleRef& style) override;
    // UTSliderDelegate: each tick mark is a line 15 points long across the track.
    std::optional<QPainterPath> sliderTickMarkStyleAtIndex(UTSlider* slider, uint64_t index) override;

    UTSlider* sizeSlider() const { return sizeSlider_; }
    UTSlider* speedSlider() const { return speedSlider_; }
    SLPointerStyleList* pointerStyleList() const { return pointerStyleList_; }
    const QList<SLPresentDesktopItem*>& presentDesktopItems() const { return presentItems_; }
    SLRoundButton* resetButton() const { return resetButton_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void setupUIIfNeeded();
    QWidget* buildStyleColumn();
    QWidget* buildSliderColumn();
    QWidget* buildScreenRow();
    UTSlider* makeSlider(uint64_t tickMarks, const char* name);
    void openChosenFiles(const std::optional<QStringList>& files, const OpenFileBlock& block);
    void refuseFile(const QString& path, const QString& messageKey);
    void chooseFiles(std::function<void(std::optional<QStringList>)> done);

    UTSlider* sizeSlider_ = nullptr;
    QWidget* sliderSeperator_ = nullptr;
    SLPointerStyleList* pointerStyleList_ = nullptr;
    SLPointerStyleArray pointerStyles_;
    QWidget* presentContainer_ = nullptr;
    QList<SLPresentDesktopItem*> presentItems_;
    uint64_t presentDesktop_ = 0;
    QWidget* speedContainer_ = nullptr;
    UTSlider* speedSlider_ = nullptr;
    SLRoundButton* resetButton_ = nullptr;
    FileChooser fileChooser_;
};
