#include "ui/settings/SLPointerStyleViewController.h"

#include "localization/SLLocalizedStringManager.h"
#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLPlistManager.h"
#include "model/SLPointerStyleManager.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "ui/controls/SLKeyboardFocus.h"
#include "ui/controls/SLRoundButton.h"
#include "ui/controls/SLTextField.h"
#include "ui/controls/SLTheme.h"
#include "ui/controls/UTSlider.h"
#include "ui/settings/SLPointStyleItem.h"
#include "ui/settings/SLPointerImageImport.h"
#include "ui/settings/SLPointerStyleList.h"
#include "ui/settings/SLPresentDesktopItem.h"
#include "ui/windows/SLAlertViewController.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString text(const QString& key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}

SLTextField* titleField(const char* key, QWidget* parent) {
    auto* field = new SLTextField(parent);
    field->setFont(SLTheme::themeBoldFontSize(SLTheme::kThemeFontSize));
    field->setLocalizedKey(key);
    return field;
}

SLDevice& device() {
    return *SLModelManager::sharedInstance().settingDevice();
}

void post(const char* name) {
    SLNotificationCenter::defaultCenter().post(name);
}
} // namespace

SLPointerStyleViewController::SLPointerStyleViewController(QWidget* parent)
    : SLViewController("SLPointerStyleViewController", parent) {
    setupUIIfNeeded();
}

void SLPointerStyleViewController::setupUIIfNeeded() {
    setBackgroundColor(Qt::white);
    auto* page = new QGridLayout(this);
    page->setContentsMargins(24, 16, 24, 14);
    page->setHorizontalSpacing(24);
    page->setVerticalSpacing(12);
    page->addWidget(buildStyleColumn(), 0, 0);
    page->addWidget(buildSliderColumn(), 0, 1);
    page->addWidget(buildScreenRow(), 1, 0, 1, 2);
    page->setRowStretch(0, 1);
    page->setColumnStretch(1, 1);
}

QWidget* SLPointerStyleViewController::buildStyleColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleField("SL009", column));
    pointerStyleList_ = new SLPointerStyleList(column);
    pointerStyleList_->setStyleDelegate(this);
    const int side = SLPointStyleItem::kSide, gap = SLPointerStyleList::kSpacing;
    pointerStyleList_->setFixedWidth(5 * side + 4 * gap + 4 + 14);
    // Room for three rows: the built-in styles, six of the user's own and the add entry.
    pointerStyleList_->setFixedHeight(3 * side + 2 * gap + 4);
    layout->addWidget(pointerStyleList_);
    layout->addStretch(1);
    return column;
}

UTSlider* SLPointerStyleViewController::makeSlider(uint64_t tickMarks, const char* name) {
    auto* slider = new UTSlider;
    slider->setObjectName(name);
    slider->knobRadius = 7;
    slider->knobBorderColor = SLTheme::themeBlueDarkColor();
    slider->knobFillColor = SLTheme::themeBlueColor();
    slider->emptyLineColor = SLTheme::themePartingLineColor();
    slider->fullLineColor = SLTheme::themePartingLineColor();
    slider->tickMarkColor = SLTheme::themePartingLineColor();
    slider->tickMarkPadding = 10;
    slider->setNumberOnTickMarks(tickMarks);
    slider->setAllowsTickMarkValuesOnly(true);
    slider->setDelegate(this);
    slider->setMinimumHeight(30);
    return slider;
}

QWidget* SLPointerStyleViewController::buildSliderColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<SLPointerStyleViewController> weak(this);
    const auto addSlider = [&](QWidget* container, const char* title, UTSlider* slider, const char* low,
                               const char* high) {
        auto* box = new QGridLayout(container);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(titleField(title, container), 0, 0, 1, 2);
        box->addWidget(slider, 1, 0, 1, 2);
        auto* lowField = new SLTextField(container);
        lowField->setLocalizedKey(low);
        auto* highField = new SLTextField(container);
        highField->setLocalizedKey(high);
        box->addWidget(lowField, 2, 0, Qt::AlignLeft);
        box->addWidget(highField, 2, 1, Qt::AlignRight);
        layout->addWidget(container);
    };
    sizeSlider_ = makeSlider(3, "sizeSlider");
    sizeSlider_->setMouseEventDetect([weak](UTSlider* slider) {
        if (weak)
            weak->sizeSliderAction(slider);
    });
    addSlider(new QWidget(column), "SL010", sizeSlider_, "SL025", "SL026");
    sizeSlider_->setAccessibleName(text("SL010"));
    sliderSeperator_ = new QWidget(column);
    sliderSeperator_->setFixedHeight(1);
    sliderSeperator_->setAutoFillBackground(true);
    QPalette line = sliderSeperator_->palette();
    line.setColor(QPalette::Window, SLTheme::themePartingLineColor());
    sliderSeperator_->setPalette(line);
    layout->addSpacing(6);
    layout->addWidget(sliderSeperator_);
    layout->addSpacing(6);
    speedContainer_ = new QWidget(column);
    speedSlider_ = makeSlider(5, "speedSlider");
    speedSlider_->setMouseEventDetect([weak](UTSlider* slider) {
        if (weak)
            weak->speedSliderAction(slider);
    });
    addSlider(speedContainer_, "SL011", speedSlider_, "SL027", "SL028");
    speedSlider_->setAccessibleName(text("SL011"));
    layout->addStretch(1);
    return column;
}

QWidget* SLPointerStyleViewController::buildScreenRow() {
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleField("SL024", row), 0, 0);
    presentContainer_ = new QWidget(row);
    auto* items = new QHBoxLayout(presentContainer_);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(16);
    QPointer<SLPointerStyleViewController> weak(this);
    for (uint64_t tag = 0; tag < 3; ++tag) {
        auto* item = new SLPresentDesktopItem(tag, presentContainer_);
        item->setFixedSize(item->sizeHint());
        item->setAction([weak](SLButton* button) {
            if (weak)
                weak->presentDesktopButtonAction(button);
        });
        items->addWidget(item);
        presentItems_.append(item);
    }
    layout->addWidget(presentContainer_, 1, 0, Qt::AlignLeft);
    resetButton_ = new SLRoundButton(row);
    resetButton_->setObjectName("resetButton");
    resetButton_->setLocalizedKey("SL012");
    resetButton_->setMinimumWidth(std::max(160, resetButton_->sizeHint().width()));
    resetButton_->setAction([weak](SLButton*) {
        if (weak)
            weak->resetButtonAction();
    });
    layout->addWidget(resetButton_, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    return row;
}

void SLPointerStyleViewController::showEvent(QShowEvent* event) {
    loadInitialState();
    SLViewController::showEvent(event);
}

void SLPointerStyleViewController::loadInitialState() {
    SLDevice& edited = device();
    sizeSlider_->setCurrentTickMark(edited.pointerSize());
    pointerStyleList_->setImageSize(edited.pointerSize());
    setPointerStyles(SLPointerStyleManager::defaultManager().allPointerStyles());
    performSelectPointerStyleItem(edited.pointerStyle(), false);
    setPresentDesktop(static_cast<uint64_t>(edited.presentDesktop()));
    speedSlider_->setCurrentTickMark(edited.pointerSpeed());
}

void SLPointerStyleViewController::setPointerStyles(SLPointerStyleArray styles) {
    pointerStyles_ = std::move(styles);
    pointerStyleList_->reloadData();
    // The new cells take their place in the keyboard's walk, before the sliders.
    SLKeyboardFocus::orderTabChain(window());
}

SLPointerStyleArray SLPointerStyleViewController::dataArrayScrollView(SLPointerStyleList*) {
    return pointerStyles_;
}

std::optional<QPainterPath> SLPointerStyleViewController::sliderTickMarkStyleAtIndex(UTSlider* slider,
                                                                                     uint64_t index) {
    const std::optional<QPointF> centre = slider->centerPointAtTickMarkIndex(index);
    if (!centre)
        return std::nullopt;
    QPainterPath path;
    const QPointF across = slider->vertical() ? QPointF(7.5, 0) : QPointF(0, 7.5);
    path.moveTo(*centre - across);
    path.lineTo(*centre + across);
    return path;
}

void SLPointerStyleViewController::sizeSliderAction(UTSlider* slider) {
    const uint64_t level = slider->currentTickMark();
    if (level == device().pointerSize())
        return;
    device().setPointerSize(level);
    pointerStyleList_->setImageSize(level);
    post(kSLUINotificationNameChangeSize);
}

void SLPointerStyleViewController::speedSliderAction(UTSlider* slider) {
    if (slider->currentTickMark() != device().pointerSpeed())
        device().setPointerSpeed(slider->currentTickMark());
}

void SLPointerStyleViewController::presentDesktopButtonAction(SLButton* item) {
    setPresentDesktop(item->tagInteger());
    device().setPresentDesktop(static_cast<SLPresentDesktop>(item->tagInteger()));
}

void SLPointerStyleViewController::setPresentDesktop(uint64_t value) {
    presentDesktop_ = value;
    updatePresentDesktopAppearance(value);
}

void SLPointerStyleViewController::updatePresentDesktopAppearance(uint64_t value) {
    for (SLPresentDesktopItem* item : presentItems_)
        item->setSelected(item->tagInteger() == value);
}

void SLPointerStyleViewController::resetButtonAction() {
    QPointer<SLPointerStyleViewController> weak(this);
    SLAlertViewController::showWithYesNoButtonAlertTitle(text("SL012"),
                                                         text("Do you want to reset all pointer settings?"),
                                                         [weak](SLAlertViewController*, bool yes) {
                                                             if (!yes || !weak)
                                                                 return;
                                                             device().resetPointerStyleToDefault();
                                                             weak->loadInitialState();
                                                             // The visible pointer takes the default size at
                                                             // once, as a slider change would.
                                                             post(kSLUINotificationNameChangeSize);
                                                         });
}

void SLPointerStyleViewController::changeSelectionAtPointerStyleList(SLPointerStyleList* list) {
    if (pointerStyles_.empty())
        return;
    performSelectPointerStyleItem(
        SLPointerStyleManager::defaultManager().pointerStyleAtPKID(list->selectedID()), true);
}

void SLPointerStyleViewController::performSelectPointerStyleItem(SLPointerStyleRef style,
                                                                 bool consideringAdditionTag) {
    if (pointerStyles_.empty()) {
        UTLogAlert("Empty style selection!");
        return;
    }
    // Catalogue rebuilds make new objects: a style is one of the page's by its "_id".
    const auto known =
        std::find_if(pointerStyles_.begin(), pointerStyles_.end(),
                     [&](const SLPointerStyleRef& s) { return style && s->_id() == style->_id(); });
    if (known == pointerStyles_.end()) {
        UTLogWarn("Out of range.");
        style = pointerStyles_.front();
    } else {
        style = *known;
    }
    if (style->pointerTag() != SLPointerStyle::AddImage) {
        device().setPointerStyle(style);
        post(kSLUINotificationNameChangeStyle);
        updatePointerStyleAppearance();
        return;
    }
    if (!consideringAdditionTag) {
        UTLogWarn("Out of range.");
        device().setPointerStyle(pointerStyles_.front());
        updatePointerStyleAppearance();
        return;
    }
    UTLogDebug("Open a window to select customized image.");
    QPointer<SLPointerStyleViewController> weak(this);
    openFile([weak](bool success, const SLPointerStyleRef& added) {
        if (!weak || !success)
            return;
        weak->setPointerStyles(SLPointerStyleManager::defaultManager().allPointerStyles());
        weak->performSelectPointerStyleItem(added, false);
    });
}

void SLPointerStyleViewController::updatePointerStyleAppearance() {
    const SLPointerStyleRef& style = device().pointerStyle();
    pointerStyleList_->setSelectedID(style ? style->_id() : 0);
}

void SLPointerStyleViewController::openFile(OpenFileBlock block) {
    if (!block)
        block = [](bool, const SLPointerStyleRef&) {};
    QPointer<SLPointerStyleViewController> weak(this);
    chooseFiles([weak, block](const std::optional<QStringList>& files) {
        if (weak)
            weak->openChosenFiles(files, block);
        else
            block(false, nullptr);
    });
}

void SLPointerStyleViewController::chooseFiles(std::function<void(std::optional<QStringList>)> done) {
    if (fileChooser_) {
        fileChooser_(this, std::move(done));
        return;
    }
    auto* dialog =
        new QFileDialog(window(), text("SL053"), QDir::homePath(), SLPointerImageImport::nameFilter());
    dialog->setObjectName("addPictureDialog");
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
        done(result == QDialog::Accepted ? std::optional<QStringList>(dialog->selectedFiles())
                                         : std::nullopt);
    });
    dialog->open();
}

void SLPointerStyleViewController::openChosenFiles(const std::optional<QStringList>& files,
                                                   const OpenFileBlock& block) {
    if (!files || files->isEmpty()) {
        block(false, nullptr);
        return;
    }
    if (files->size() >= 2)
        UTLogWarn("You choosed too many files! Only the first file will be used.");
    const QString source = files->first();
    SLPointerStyleManager& catalogue = SLPointerStyleManager::defaultManager();
    const auto own = std::count_if(
        catalogue.allPointerStyles().begin(), catalogue.allPointerStyles().end(),
        [](const SLPointerStyleRef& s) { return s->pointerTag() == SLPointerStyle::UserImage; });
    // The catalogue shows six pictures of the user's own at most; a seventh would be invisible.
    if (uint64_t(own) >= SLPointerStyleManager::kMaximumUserStyles) {
        UTLogWarn("Six pictures of your own already: %@ is not added", source);
        block(false, nullptr);
        return;
    }
    const SLPointerImageImport::Refusal refusal = SLPointerImageImport::check(source);
    if (refusal != SLPointerImageImport::Refusal::None) {
        refuseFile(source, SLPointerImageImport::refusalMessageKey(refusal));
        block(false, nullptr);
        return;
    }
    const std::optional<QString> target =
        SLPointerImageImport::copyToDocuments(source, SLFilePathManager::generatedImageName());
    if (!target) {
        block(false, nullptr);
        return;
    }
    SLPlistManager::sharedInstance().addPointerStyle(QFileInfo(*target).fileName());
    catalogue.updatePointerStyleArray();
    SLPointerStyleRef added;
    for (const SLPointerStyleRef& style : catalogue.allPointerStyles())
        if (!added || style->_id() > added->_id())
            added = style;
    UTLogDebug("Choose a file at url %@,\n copy to url %@", source, *target);
    block(true, added);
}

void SLPointerStyleViewController::refuseFile(const QString& path, const QString& messageKey) {
    UTLogWarn("Picture refused (%@): %@", messageKey, path);
    SLAlertViewController::showWithOKButtonAlertTitle(text("SL053"), text(messageKey),
                                                      [](SLAlertViewController*, bool) {});
}

void SLPointerStyleViewController::pointerStyleListDeletePointerStyle(SLPointerStyleList*,
                                                                      const SLPointerStyleRef& style) {
    const auto at = std::find_if(pointerStyles_.begin(), pointerStyles_.end(),
                                 [&](const SLPointerStyleRef& s) { return s->_id() == style->_id(); });
    const qsizetype index = at - pointerStyles_.begin();
    QPointer<SLPointerStyleViewController> weak(this);
    deletePointer(style, [weak, index](bool) {
        if (!weak)
            return;
        weak->setPointerStyles(SLPointerStyleManager::defaultManager().allPointerStyles());
        const SLPointerStyleArray& styles = weak->pointerStyles_;
        if (styles.empty())
            return;
        qsizetype chosen = index;
        if (chosen >= qsizetype(styles.size()) ||
            styles[size_t(chosen)]->pointerTag() == SLPointerStyle::AddImage)
            chosen = std::max<qsizetype>(0, index - 1);
        chosen = std::min<qsizetype>(chosen, qsizetype(styles.size()) - 1);
        weak->performSelectPointerStyleItem(styles[size_t(chosen)], false);
    });
}

void SLPointerStyleViewController::deletePointer(const SLPointerStyleRef& style, DeleteBlock block) {
    bool removed = false;
    if (const std::optional<QString> path = SLFilePathManager::filePath(style->imageName());
        path && !style->imageName().isEmpty())
        removed = QFile::remove(*path);
    if (!removed)
        UTLogWarn("Cannot remove the picture of style %@", QString::number(style->_id()));
    SLPlistManager::sharedInstance().removePointerStyle(style->_id());
    SLPointerStyleManager::defaultManager().updatePointerStyleArray();
    if (block)
        block(removed);
}
