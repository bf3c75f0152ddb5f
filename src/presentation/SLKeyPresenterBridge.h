#pragma once

#include "platform/core/DesktopWindows.h"
#include "presentation/SLPresentationRole.h"
#include "presentation/SLPresenterBridge.h"
#include "presentation/SLProcessList.h"

#include <memory>

// A presenter driven by keys (a PDF presenter, say): the role table names its process, its window
// class and the keys for start, stop, black, pen and arrow. The show's state is what we last
// commanded (or running from the start, for programs that show slides as soon as they open),
// forgotten when the process changes. The presentation worker's thread.
class SLKeyPresenterBridge : public SLPresenterBridge {
  public:
    SLKeyPresenterBridge(SLPresentationRole role, std::shared_ptr<DesktopWindows> windows,
                         SLProcessList processes);

    bool installed() override;
    bool running() override;

  protected:
    SLScriptAnswer documentOpen() override;
    SLScriptAnswer version() override;
    SLScriptAnswer showState(ShowState& state) override;
    SLScriptAnswer activate() override;
    SLScriptAnswer startShow() override;
    SLScriptAnswer endShow() override;
    SLScriptAnswer toggleBlack() override;
    SLScriptAnswer usePen(bool pen) override;
    SLScriptAnswer typeKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    int currentPid();
    // Brings the window forward and presses the binding; a missing binding does nothing.
    SLScriptAnswer press(const std::string& binding, const char* what);

    SLPresentationRole role_;
    std::shared_ptr<DesktopWindows> windows_;
    SLProcessList processes_;
    int pid_ = 0;
    ShowState state_ = ShowState::None;
};
