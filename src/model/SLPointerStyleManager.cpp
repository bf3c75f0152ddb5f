#include "model/SLPointerStyleManager.h"

#include "log/UTLog.h"
#include "model/SLPlistManager.h"

SLPointerStyleManager& SLPointerStyleManager::defaultManager() {
    static SLPointerStyleManager instance(SLPlistManager::sharedInstance());
    return instance;
}

SLPointerStyleManager::SLPointerStyleManager(SLPlistManager& store) : store_(store) {
    updatePointerStyleArray();
}

void SLPointerStyleManager::updatePointerStyleArray() {
    SLPointerStyleArray styles;
    uint64_t userStyles = 0;
    for (const QVariantMap& record : store_.queryAllPointerStyle()) {
        auto style = std::make_shared<SLPointerStyle>(record);
        const bool isUserStyle = style->pointerTag() == SLPointerStyle::UserImage;
        styles.push_back(std::move(style));
        // With six pictures of the user's own there is no room for a seventh: the catalogue ends.
        if (isUserStyle && ++userStyles == kMaximumUserStyles)
            break;
    }
    allPointerStyles_ = std::move(styles);
}

SLPointerStyleRef SLPointerStyleManager::pointerStyleAtPKID(uint64_t identifier) const {
    SLPointerStyleRef first;
    int matches = 0;
    for (const SLPointerStyleRef& style : allPointerStyles_) {
        if (style->_id() != identifier)
            continue;
        if (!first)
            first = style;
        ++matches;
    }
    if (matches == 0)
        UTLogWarn("No pointer style with _id %@", identifier);
    else if (matches > 1)
        UTLogWarn("%d pointer styles share _id %@; the first is used", matches, identifier);
    return first;
}
