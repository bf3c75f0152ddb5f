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

// An ImpressControl whose calls run on a worker thread of their own, so a LibreOffice that stops
// answering cannot hold the caller: a call that takes longer than the timeout fails, and while
// the worker is still stuck in it every further call fails at once. Calls come from the main
// thread; the wrapped control is only ever used on the worker.
class ImpressRemote : public ImpressControl {
  public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration kDefaultTimeout{1500};

    ImpressRemote(std::unique_ptr<ImpressControl> inner, Duration timeout = kDefaultTimeout);
    ~ImpressRemote() override;

    // The plugin's control for the pipe, behind a remote; null when the plugin is not installed
    // (the package stagelume-impress, or Stagelume built without libreoffice-dev) or cannot be
    // loaded. Looks in $STAGELUME_PLUGIN_DIR, the program's ../lib/stagelume/plugins, and in the
    // build tree.
    static std::unique_ptr<ImpressControl> load(const std::string& pipeName);

    std::string lastError() const override;
    std::optional<bool> hasPresentationWindow() override;
    std::optional<std::string> version() override;
    std::optional<ShowState> showState() override;
    bool activate() override;
    bool startShow() override;
    bool endShow() override;
    bool blankScreen(int colour) override;
    bool resume() override;
    bool setUsePen(bool pen) override;

  private:
    struct Shared;
    // Runs the call on the worker and waits for it at most the timeout.
    template <typename Result> std::optional<Result> call(std::function<Result(ImpressControl&)> work);
    bool callBool(std::function<bool(ImpressControl&)> work);

    std::shared_ptr<Shared> shared_;
    Duration timeout_;
    std::string lastError_;
};
