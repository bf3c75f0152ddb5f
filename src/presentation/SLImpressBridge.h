#pragma once

#include "platform/core/DesktopWindows.h"
#include "platform/uno/ImpressControl.h"
#include "presentation/SLPresentationRole.h"
#include "presentation/SLPresenterBridge.h"
#include "presentation/SLProcessList.h"

#include <functional>
#include <memory>
#include <optional>

// LibreOffice Impress behind a role (PowerPoint by default). Running means a soffice.bin of this
// user; everything else goes over UNO through the control. When soffice.bin runs without our
// pipe, the bridge asks that instance to listen on it (`soffice --accept=…`, which joins the
// running instance); it never starts LibreOffice. Before each use, the process behind the pipe
// must be a LibreOffice of this user that runs. The presentation worker's thread.
class SLImpressBridge : public SLPresenterBridge {
  public:
    // Starts `soffice --accept=…` from LibreOffice's program folder with the running instance's
    // user profile, so it joins that instance instead of starting another; replaced in tests.
    using ListenerStarter = std::function<bool(const std::string& programFolder, const std::string& pipeName,
                                               const std::string& userInstallation)>;

    SLImpressBridge(SLPresentationRole role, std::shared_ptr<ImpressControl> impress,
                    std::shared_ptr<DesktopWindows> windows, SLProcessList processes, std::string pipeName,
                    ListenerStarter startListener = startSofficeListener);

    bool installed() override;
    bool running() override;
    // A soffice we asked to listen may have become a LibreOffice of its own (the user's instance
    // quit as it started) and would run on, unseen, after we are gone. It is ended through
    // LibreOffice's own terminate, never by a signal, and only while it is ours, of this user,
    // without a window, and has no frame or document open.
    void applicationWillTerminate() override;
    std::optional<bool> hasFocus() override;

    static bool startSofficeListener(const std::string& programFolder, const std::string& pipeName,
                                     const std::string& userInstallation);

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
    // Runs one UNO operation: true only when it succeeded. When it fails for want of a
    // connection, starts the listener once for this soffice.bin and tries again for a short while.
    bool attempt(const std::function<bool(ImpressControl&)>& operation);
    std::string userInstallationOf(int pid) const;
    // Why the process behind the pipe is not to be talked to, or nothing.
    std::optional<std::string> pipePeerRefusal() const;
    // Whether the process is a soffice we started to make the user's LibreOffice listen.
    bool isOurListener(int pid) const;
    bool standsInForAnother(int pid, const std::vector<int>& running) const;
    // Checks the pipe's peer, keeping and logging why it is refused; true when it is.
    bool peerRefused();
    SLScriptAnswer failure(const std::string& what) const;
    SLScriptAnswer done(bool ok, const std::string& what) const;

    SLPresentationRole role_;
    std::shared_ptr<ImpressControl> impress_;
    std::shared_ptr<DesktopWindows> windows_;
    SLProcessList processes_;
    std::string pipeName_;
    ListenerStarter startListener_;
    int listenerAskedOf_ = 0;                // the soffice.bin we last asked to listen
    std::optional<int> blankColour_;         // the colour we blanked the running show to
    std::optional<std::string> peerRefusal_; // why the last attempt did not use the pipe
};
