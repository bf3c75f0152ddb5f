#include "actions/SLEventHandler.h"

#include "log/UTLog.h"
#include "model/SLDevice.h"

namespace {

// A setting the table does not know (a file written by a newer version): the button does nothing.
class SLNoFunction final : public SLHotButtonFunction {
  public:
    void shortPress() override {}
};

} // namespace

SLEventHandler::SLEventHandler(const SLHotButtonContext& context, SLDevice& device)
    : context_(context), device_(device) {
    switchTo(device_.buttonSetting());
    observation_ =
        device_.buttonSettingObservable().observe([this](uint64_t, uint64_t setting) { switchTo(setting); });
}

SLEventHandler::~SLEventHandler() {
    device_.buttonSettingObservable().removeObserver(observation_);
    function_->end();
}

void SLEventHandler::switchTo(uint64_t setting) {
    UTLogDebug("button setting %@", setting);
    if (function_)
        function_->end();
    function_ = SLMakeHotButtonFunction(static_cast<SLButtonSetting>(setting), context_);
    if (!function_)
        function_ = std::make_unique<SLNoFunction>();
}
