#include "ui/settings/SLPointerStyleList.h"

#include "model/SLPointerStyleManager.h"
#include "model/SLResourceImages.h"
#include "ui/controls/SLFlippedView.h"
#include "ui/settings/SLPointStyleItem.h"
#include "ui/settings/SLPointerStyleListDelegate.h"

#include "localization/SLLocalizedStringManager.h"

#include <QGridLayout>
#include <QPointer>

SLPointerStyleList::SLPointerStyleList(QWidget* parent) : SLScrollView(parent) {
    setObjectName("pointerStyleList");
    // The cells take the keyboard focus; the list itself is no stop of Tab.
    setFocusPolicy(Qt::NoFocus);
    // White like the page it lies on.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    documentView()->setPalette(white);
    documentView()->setAutoFillBackground(true);
    auto* grid = new QGridLayout(documentView());
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(kSpacing);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

namespace {
// A screen reader's name for each built-in picture, by its picture's name.
const std::pair<const char*, const char*> kBuiltInNames[] = {
    {"pointer_laser_red", "Red dot"},   {"pointer_laser_green", "Green dot"},
    {"pointer_arrow", "Arrow"},         {"pointer_ring", "Ring"},
    {"pointer_hand", "Hand"},           {"pointer_crosshair", "Crosshair"},
    {"pointer_spotlight", "Spotlight"}, {"pointer_star", "Star"}};

QString localized(const QString& key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(key);
}
} // namespace

QString SLPointerStyleList::spokenName(const SLPointerStyle& style, int ownIndex) {
    switch (style.pointerTag()) {
    case SLPointerStyle::UserImage:
        return localized("Your picture %1").arg(ownIndex);
    case SLPointerStyle::AddImage:
        return localized("SL053");
    default:
        break;
    }
    for (const auto& [image, key] : kBuiltInNames)
        if (style.imageName() == QLatin1String(image))
            return localized(key);
    // A picture the table does not know is still a pointer style.
    return localized("SL009");
}

void SLPointerStyleList::reloadData() {
    SLScrollView::reloadData();
    items_.clear();
    const SLPointerStyleArray styles =
        styleDelegate_ != nullptr ? styleDelegate_->dataArrayScrollView(this) : SLPointerStyleArray();
    auto* grid = static_cast<QGridLayout*>(documentView()->layout());
    const int count = std::max<int>(int(styles.size()), kColumns);
    QPointer<SLPointerStyleList> weak(this);
    int own = 0;
    for (int i = 0; i < count; ++i) {
        auto* item = new SLPointStyleItem(documentView());
        grid->addWidget(item, i / kColumns, i % kColumns);
        items_.append(item);
        if (i >= int(styles.size())) {
            QSizePolicy keep = item->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            item->setSizePolicy(keep);
            item->hide();
            continue;
        }
        const SLPointerStyle& style = *styles[size_t(i)];
        item->setObjectName(QStringLiteral("pointerStyleItem%1").arg(style._id()));
        item->setTagInteger(style._id());
        item->setSelected(style._id() == selectedID_);
        item->setPointerTag(style.pointerTag());
        if (style.pointerTag() == SLPointerStyle::UserImage)
            ++own;
        item->setAccessibleName(spokenName(style, own));
        item->setImageSize(imageSize_);
        // The catalogue has loaded the picture: the user's own from the documents folder, any
        // other from the application's resources.
        item->setImage(style.pointerTag() == SLPointerStyle::AddImage && style.image().isNull()
                           ? SLResourceImages::imageNamed("pointer_add")
                           : style.image());
        item->setAction([weak](SLButton* button) {
            if (weak)
                weak->itemAction(button);
        });
        item->setRequestDeleteAction([weak](SLPointStyleItem* cell) {
            if (weak)
                weak->deleteAction(cell);
        });
        item->show();
    }
}

void SLPointerStyleList::setSelectedID(uint64_t identifier) {
    selectedID_ = identifier;
    setupSelection(identifier);
}

void SLPointerStyleList::setupSelection(uint64_t identifier) {
    for (SLPointStyleItem* item : items_)
        item->setSelected(!item->isHidden() && item->tagInteger() == identifier);
}

void SLPointerStyleList::setImageSize(uint64_t level) {
    imageSize_ = level;
    for (SLPointStyleItem* item : items_)
        item->setImageSize(level);
}

SLPointStyleItem* SLPointerStyleList::itemWithTag(uint64_t identifier) const {
    for (SLPointStyleItem* item : items_)
        if (!item->isHidden() && item->tagInteger() == identifier)
            return item;
    return nullptr;
}

void SLPointerStyleList::itemAction(SLButton* item) {
    setSelectedID(item->tagInteger());
    if (styleDelegate_ != nullptr)
        styleDelegate_->changeSelectionAtPointerStyleList(this);
}

void SLPointerStyleList::deleteAction(SLPointStyleItem* item) {
    const SLPointerStyleRef style =
        SLPointerStyleManager::defaultManager().pointerStyleAtPKID(item->tagInteger());
    if (styleDelegate_ != nullptr && style)
        styleDelegate_->pointerStyleListDeletePointerStyle(this, style);
}
