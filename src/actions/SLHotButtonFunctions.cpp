#include "actions/SLHotButtonFunctions.h"

#include "actions/SLBlackoutFunction.h"
#include "actions/SLCursorControlFunction.h"
#include "actions/SLHighlighterFunction.h"
#include "actions/SLMagnifierFunction.h"
#include "actions/SLSlideShowFunction.h"

#include <array>
#include <type_traits>

namespace {

using Make = std::unique_ptr<SLHotButtonFunction> (*)(const SLHotButtonContext&);

template <typename Function> std::unique_ptr<SLHotButtonFunction> make(const SLHotButtonContext& context) {
    if constexpr (std::is_constructible_v<Function, const SLHotButtonContext&>)
        return std::make_unique<Function>(context);
    else
        return std::make_unique<Function>();
}

// By "button_setting": 0 blackout, 1 slide show, 2 cursor control, 3 highlighter, 4 magnifier.
constexpr std::array<Make, 5> kFunctions = {
    make<SLBlackoutFunction>,    make<SLSlideShowFunction>, make<SLCursorControlFunction>,
    make<SLHighlighterFunction>, make<SLMagnifierFunction>,
};

} // namespace

std::unique_ptr<SLHotButtonFunction> SLMakeHotButtonFunction(SLButtonSetting setting,
                                                             const SLHotButtonContext& context) {
    const auto row = static_cast<size_t>(setting);
    return row < kFunctions.size() ? kFunctions[row](context) : nullptr;
}
