#include "presentation/SLImpressBridge.h"

#include "log/UTLog.h"
#include "platform/core/SLStartEnvironment.h"
#include "platform/uno/PipePeer.h"
#include "presentation/SLDesktopEntries.h"
#include "presentation/SLKeystroke.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
// How long to wait for a freshly asked instance to open the pipe; with the call itself this
// stays within the two seconds a query may take.
constexpr auto kListenerWait = std::chrono::milliseconds(400);
constexpr auto kListenerPoll = std::chrono::milliseconds(50);

bool isConnectionFailure(const std::string& error) {
    return error.rfind("no connection", 0) == 0;
}

} // namespace

SLImpressBridge::SLImpressBridge(SLPresentationRole role, std::shared_ptr<ImpressControl> impress,
                                 std::shared_ptr<DesktopWindows> windows, SLProcessList processes,
                                 std::string pipeName, ListenerStarter startListener)
    : SLPresenterBridge(role.applicationName), role_(std::move(role)), impress_(std::move(impress)),
      windows_(std::move(windows)), processes_(std::move(processes)), pipeName_(std::move(pipeName)),
      startListener_(std::move(startListener)) {}

bool SLImpressBridge::installed() {
    return SLDesktopEntries::find(role_.desktopEntry).has_value();
}

bool SLImpressBridge::running() {
    return processes_.has(role_.process);
}

void SLImpressBridge::applicationWillTerminate() {
    const std::optional<PipePeer> peer = PipePeer::of(pipeName_);
    if (!impress_ || !peer || peer->uid != getuid() || !isOurListener(peer->pid))
        return;
    const long long pid = peer->pid;
    if (windows_ && windows_->hasWindow(peer->pid, role_.windowClass))
        return;
    if (impress_->terminateWhenIdle())
        UTLogAlert("Ended the LibreOffice (pid %@) asked to listen: it ran on its own with nothing open",
                   pid);
    else
        UTTagLogDebug(UTLogTagPresentation, "The LibreOffice asked to listen (pid %@) stays: %@", pid,
                      impress_->lastError());
}

bool SLImpressBridge::startSofficeListener(const std::string& programFolder, const std::string& pipeName,
                                           const std::string& userInstallation) {
    const QString soffice = QString::fromStdString(programFolder + "/soffice");
    QStringList arguments{QStringLiteral("--accept=pipe,name=%1;urp;").arg(QString::fromStdString(pipeName))};
    if (!userInstallation.empty())
        arguments.prepend(QString::fromStdString(userInstallation));
    // Nothing of ours is handed down: should the instance quit before the call joins it, this
    // soffice becomes a LibreOffice of its own, which would otherwise write into our output (and
    // hold it open after we are gone).
    QProcess listener;
    listener.setProgram(soffice);
    listener.setProcessEnvironment(SLStartEnvironment::processEnvironment());
    listener.setArguments(arguments);
    listener.setStandardInputFile(QProcess::nullDevice());
    listener.setStandardOutputFile(QProcess::nullDevice());
    listener.setStandardErrorFile(QProcess::nullDevice());
    return listener.startDetached();
}

// The running instance's "-env:UserInstallation=…", if it was given one.
std::string SLImpressBridge::userInstallationOf(int pid) const {
    for (const std::string& argument : processes_.argumentsOf(pid)) {
        if (argument.rfind("-env:UserInstallation=", 0) == 0)
            return argument;
    }
    return {};
}

bool SLImpressBridge::isOurListener(int pid) const {
    const std::string ownAccept = "--accept=pipe,name=" + pipeName_ + ";";
    const std::vector<std::string> arguments = processes_.argumentsOf(pid);
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const std::string& argument) { return argument.rfind(ownAccept, 0) == 0; });
}

// A listener that became a LibreOffice of its own has no window while another LibreOffice of the
// user has one. One that took the user's documents (a LibreOffice started on the same profile
// hands them to it) has a window, and stays.
bool SLImpressBridge::standsInForAnother(int pid, const std::vector<int>& running) const {
    if (!windows_ || windows_->hasWindow(pid, role_.windowClass))
        return false;
    return std::any_of(running.begin(), running.end(), [&](int other) {
        return other != pid && windows_->hasWindow(other, role_.windowClass);
    });
}

// Another user can make the pipe's name before LibreOffice does, and a listener we started can
// have become a LibreOffice of its own (the user's instance froze or quit as it started): only a
// LibreOffice of this user that runs is talked to. Nobody listening is no refusal: the connection
// then fails by itself.
std::optional<std::string> SLImpressBridge::pipePeerRefusal() const {
    const std::optional<PipePeer> peer = PipePeer::of(pipeName_);
    if (!peer)
        return std::nullopt;
    if (peer->uid != getuid())
        return "the pipe " + peer->path + " is held by another user (uid " + std::to_string(peer->uid) + ")";
    const std::vector<int> pids = processes_.find(role_.process);
    if (isOurListener(peer->pid) && standsInForAnother(peer->pid, pids)) {
        // Windowless, it would answer in place of the LibreOffice the user works in.
        ::kill(peer->pid, SIGTERM);
        return "the LibreOffice asked to listen (pid " + std::to_string(peer->pid) +
               ") ran as one of its own; it was ended";
    }
    if (std::find(pids.begin(), pids.end(), peer->pid) == pids.end())
        return "the pipe " + peer->path + " is held by process " + std::to_string(peer->pid) + ", not by " +
               role_.process;
    return std::nullopt;
}

bool SLImpressBridge::peerRefused() {
    peerRefusal_ = pipePeerRefusal();
    if (peerRefusal_)
        UTLogAlert("LibreOffice Impress is not used: %@.", *peerRefusal_);
    return peerRefusal_.has_value();
}

bool SLImpressBridge::attempt(const std::function<bool(ImpressControl&)>& operation) {
    peerRefusal_.reset();
    if (!impress_ || peerRefused())
        return false;
    // Any other failure (no Impress document, LibreOffice refusing the call) is the answer.
    if (operation(*impress_))
        return true;
    if (!isConnectionFailure(impress_->lastError()))
        return false;
    const std::vector<int> pids = processes_.find(role_.process);
    if (pids.empty() || pids.front() == listenerAskedOf_)
        return false;
    // Only an instance that already takes requests from other soffice calls is asked; before
    // that, `soffice --accept` would start a second LibreOffice instead of joining this one.
    if (!processes_.holdsSocket(pids.front(), "OSL_PIPE_" + std::to_string(getuid()) + "_SingleOfficeIPC_"))
        return false;
    listenerAskedOf_ = pids.front();
    const std::optional<std::string> executable = processes_.executableOf(pids.front());
    if (!executable || !startListener_(executable->substr(0, executable->rfind('/')), pipeName_,
                                       userInstallationOf(pids.front())))
        return false;
    UTTagLogDebug(UTLogTagPresentation, "asked LibreOffice (pid %@) to listen on %@",
                  static_cast<long long>(pids.front()), pipeName_);
    for (auto waited = std::chrono::milliseconds(0); waited < kListenerWait; waited += kListenerPoll) {
        std::this_thread::sleep_for(kListenerPoll);
        // The asked soffice may be the one that holds the pipe now, alone.
        if (peerRefused())
            return false;
        if (operation(*impress_))
            return true;
        if (!isConnectionFailure(impress_->lastError()))
            return false;
    }
    return false;
}

SLScriptAnswer SLImpressBridge::failure(const std::string& what) const {
    if (!impress_) {
        // The plugin is a package of its own, left out by installs without recommended packages.
        // Said the first time Impress is running and asked for, in the log too: the hot button's
        // scripts keep their failures to themselves.
        const std::string missing = "LibreOffice Impress cannot be driven: Stagelume's Impress plugin is "
                                    "not installed (install the package stagelume-impress).";
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            UTLogAlert("%@", missing);
        return SLScriptAnswer::failure(applicationName() + ": " + missing);
    }
    const std::string reason = peerRefusal_.value_or(impress_->lastError());
    return SLScriptAnswer::failure("LibreOffice Impress could not " + what +
                                   (reason.empty() ? "" : ": " + reason) + ".");
}

SLScriptAnswer SLImpressBridge::done(bool ok, const std::string& what) const {
    return ok ? SLScriptAnswer::ok(SLScriptValue()) : failure(what);
}

SLScriptAnswer SLImpressBridge::documentOpen() {
    std::optional<bool> open;
    attempt([&](ImpressControl& c) { return (open = c.hasPresentationWindow()).has_value(); });
    return open ? SLScriptAnswer::ok(SLScriptValue::boolean(*open)) : failure("list its windows");
}

std::optional<bool> SLImpressBridge::hasFocus() {
    if (!running())
        return false;
    std::optional<bool> focused;
    attempt([&](ImpressControl& c) { return (focused = c.hasFocus()).has_value(); });
    return focused;
}

SLScriptAnswer SLImpressBridge::version() {
    std::optional<std::string> text;
    attempt([&](ImpressControl& c) { return (text = c.version()).has_value(); });
    return text ? SLScriptAnswer::ok(SLScriptValue::text(*text)) : failure("tell its version");
}

// The controller's paused flag is set both by a pause and by a blank screen; only the colour we
// blanked to tells black and white from paused.
SLScriptAnswer SLImpressBridge::showState(ShowState& state) {
    std::optional<ImpressControl::ShowState> show;
    attempt([&](ImpressControl& c) { return (show = c.showState()).has_value(); });
    if (!show)
        return failure("tell the state of its slide show");
    if (!show->running || !show->paused)
        blankColour_.reset();
    if (!show->running)
        state = ShowState::None;
    else if (!show->paused)
        state = ShowState::Running;
    else if (blankColour_)
        state = *blankColour_ == kWhite ? ShowState::WhiteScreen : ShowState::BlackScreen;
    else
        state = ShowState::Paused;
    return SLScriptAnswer::ok(SLScriptValue());
}

SLScriptAnswer SLImpressBridge::activate() {
    return done(attempt([](ImpressControl& c) { return c.activate(); }), "come to the front");
}

SLScriptAnswer SLImpressBridge::startShow() {
    blankColour_.reset();
    return done(attempt([](ImpressControl& c) { return c.startShow(); }), "start the slide show");
}

SLScriptAnswer SLImpressBridge::endShow() {
    blankColour_.reset();
    return done(attempt([](ImpressControl& c) { return c.endShow(); }), "end the slide show");
}

SLScriptAnswer SLImpressBridge::toggleBlack() {
    ShowState state = ShowState::None;
    SLScriptAnswer answer = showState(state);
    if (answer.failed())
        return answer;
    if (state == ShowState::None)
        return SLScriptAnswer::ok(SLScriptValue());
    if (state == ShowState::BlackScreen || state == ShowState::WhiteScreen) {
        const bool ok = attempt([](ImpressControl& c) { return c.resume(); });
        if (ok)
            blankColour_.reset();
        return done(ok, "resume the slide show");
    }
    const bool ok = attempt([](ImpressControl& c) { return c.blankScreen(kBlack); });
    if (ok)
        blankColour_ = kBlack;
    return done(ok, "black out the slide show");
}

SLScriptAnswer SLImpressBridge::usePen(bool pen) {
    return done(attempt([pen](ImpressControl& c) { return c.setUsePen(pen); }),
                pen ? "take the pen" : "take the arrow");
}

SLScriptAnswer SLImpressBridge::typeKey(const std::string& key, const std::vector<std::string>& modifiers) {
    const std::vector<int> pids = processes_.find(role_.process);
    if (!windows_ || pids.empty() || !windows_->activate(pids.front(), role_.windowClass))
        return SLScriptAnswer::failure("No window of " + applicationName() + " to type into.", -1719);
    return SLKeystroke::send(*windows_, SLKeystroke::keysOf(key, modifiers))
               ? SLScriptAnswer::ok(SLScriptValue())
               : SLScriptAnswer::failure("The keys could not be typed.");
}
