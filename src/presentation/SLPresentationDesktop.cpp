#include "presentation/SLPresentationDesktop.h"

#include "platform/session/SystemKeys.h"
#include "platform/uno/ImpressRemote.h"
#include "presentation/SLFinderBridge.h"
#include "presentation/SLImpressBridge.h"
#include "presentation/SLKeyPresenterBridge.h"
#include "presentation/SLPresentationRoles.h"
#include "presentation/SLSystemEventsBridge.h"

#include <unistd.h>

#include <map>

std::string SLPresentationDesktop::pipeName() {
    return "stagelume_impress_" + std::to_string(getuid());
}

std::shared_ptr<SLScriptDesktop> SLPresentationDesktop::create() {
    return assemble(SLPresentationRoles::load(), SLMakeSessionDesktopWindows(),
                    ImpressRemote::load(pipeName()), SLProcessList(), pipeName());
}

std::shared_ptr<SLScriptDesktop> SLPresentationDesktop::assemble(const std::vector<SLPresentationRole>& roles,
                                                                 std::shared_ptr<DesktopWindows> windows,
                                                                 std::shared_ptr<ImpressControl> impress,
                                                                 const SLProcessList& processes,
                                                                 const std::string& pipeName) {
    auto desktop = std::make_shared<SLScriptDesktop>();
    std::map<std::string, std::shared_ptr<SLPresenterBridge>> presenters;
    for (const SLPresentationRole& role : roles) {
        std::shared_ptr<SLPresenterBridge> bridge;
        if (role.presenter == SLPresentationRole::Presenter::Impress)
            bridge = std::make_shared<SLImpressBridge>(role, impress, windows, processes, pipeName);
        else if (role.presenter == SLPresentationRole::Presenter::Keys)
            bridge = std::make_shared<SLKeyPresenterBridge>(role, windows, processes);
        if (!bridge)
            continue;
        presenters[role.applicationName] = bridge;
        desktop->add({role.applicationName}, {role.bundleIdentifier}, bridge);
    }
    desktop->add({"Finder"}, {"com.apple.finder"}, std::make_shared<SLFinderBridge>(*desktop));
    desktop->add({"System Events"}, {"com.apple.systemevents"},
                 std::make_shared<SLSystemEventsBridge>(roles, std::move(presenters), windows, processes));
    return desktop;
}
