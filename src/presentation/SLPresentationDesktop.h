#pragma once

#include "platform/core/DesktopWindows.h"
#include "platform/uno/ImpressControl.h"
#include "presentation/SLPresentationRole.h"
#include "presentation/SLProcessList.h"
#include "presentation/SLScriptDesktop.h"

#include <memory>
#include <string>
#include <vector>

// Puts the desktop together the scripts run against: "Finder", "System Events", and each role's
// presenter under the role's name and bundle identifier. A role without a presenter gets no
// bridge, so scripts find that application not installed.
class SLPresentationDesktop {
  public:
    // The app's desktop: the role table, the X server, LibreOffice through the plugin, /proc.
    static std::shared_ptr<SLScriptDesktop> create();
    static std::shared_ptr<SLScriptDesktop> assemble(const std::vector<SLPresentationRole>& roles,
                                                     std::shared_ptr<DesktopWindows> windows,
                                                     std::shared_ptr<ImpressControl> impress,
                                                     const SLProcessList& processes,
                                                     const std::string& pipeName);
    // The pipe our LibreOffice connection uses: one per user.
    static std::string pipeName();
};
