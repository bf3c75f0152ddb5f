#pragma once

#include "platform/uno/ImpressControl.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An ImpressControl whose calls run on a worker thread of their own, so a LibreOffice that stops
// answering cannot hold the caller: a call that takes longer than the timeout fails, and while
// the worker is still stuck in it every further call fails at once. Calls come from the
// presentation worker; the wrapped control is only ever used on this one's own worker.
class ImpressRemote : public ImpressControl {
  public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration kDefaultTimeout{1500};

    ImpressRemote(std::unique_ptr<ImpressControl> inner, Duration timeout = kDefaultTimeout);
    ~ImpressRemote() override;

    // Tests name the build's plugin folder here; the program never looks in a build tree of its own.
    static constexpr const char* kPluginFolderVariable = "STAGELUME_PLUGIN_DIR";

    // The plugin's control for the pipe, behind a remote; null when the plugin is not installed
    // (the package stagelume-impress, or Stagelume built without libreoffice-dev) or cannot be
    // loaded. Looks in pluginFolders().
    static std::unique_ptr<ImpressControl> load(const std::string& pipeName);
    // $STAGELUME_PLUGIN_DIR when set, then lib/stagelume/plugins beside the program's folder
    // (where it is installed, and where a build puts it).
    static std::vector<std::string> pluginFolders(const char* variable, const std::string& programFolder);

    std::string lastError() const override;
    std::optional<bool> hasPresentationWindow() override;
    std::optional<bool> hasFocus() override;
    std::optional<std::string> version() override;
    std::optional<ShowState> showState() override;
    bool activate() override;
    bool startShow() override;
    bool endShow() override;
    bool blankScreen(int colour) override;
    bool resume() override;
    bool setUsePen(bool pen) override;
    bool terminateWhenIdle() override;

  private:
    struct Shared;
    // Runs the call on the worker and waits for it at most the timeout.
    template <typename Result> std::optional<Result> call(std::function<Result(ImpressControl&)> work);
    bool callBool(std::function<bool(ImpressControl&)> work);

    std::shared_ptr<Shared> shared_;
    Duration timeout_;
    std::string lastError_;
};
