#include "presentation/SLKeyPresenterBridge.h"

#include "presentation/SLDesktopEntries.h"
#include "presentation/SLKeystroke.h"

SLKeyPresenterBridge::SLKeyPresenterBridge(SLPresentationRole role, std::shared_ptr<DesktopWindows> windows,
                                           SLProcessList processes)
    : SLPresenterBridge(role.applicationName), role_(std::move(role)), windows_(std::move(windows)),
      processes_(std::move(processes)) {}

bool SLKeyPresenterBridge::installed() {
    return SLDesktopEntries::find(role_.desktopEntry).has_value();
}

bool SLKeyPresenterBridge::running() {
    return currentPid() != 0;
}

// A new process starts with a new show: forget what we commanded the old one.
int SLKeyPresenterBridge::currentPid() {
    const std::vector<int> pids = processes_.find(role_.process);
    const int pid = pids.empty() ? 0 : pids.front();
    if (pid != pid_) {
        pid_ = pid;
        state_ = role_.playsWhenOpen && pid ? ShowState::Running : ShowState::None;
    }
    return pid;
}

SLScriptAnswer SLKeyPresenterBridge::documentOpen() {
    const int pid = currentPid();
    return SLScriptAnswer::ok(
        SLScriptValue::boolean(pid && windows_ && windows_->hasWindow(pid, role_.windowClass)));
}

SLScriptAnswer SLKeyPresenterBridge::version() {
    return SLScriptAnswer::failure(applicationName() + " (" + role_.process + ") does not tell its version.",
                                   -1728);
}

SLScriptAnswer SLKeyPresenterBridge::showState(ShowState& state) {
    currentPid();
    state = state_;
    return SLScriptAnswer::ok(SLScriptValue());
}

SLScriptAnswer SLKeyPresenterBridge::activate() {
    const int pid = currentPid();
    if (!pid || !windows_ || !windows_->activate(pid, role_.windowClass))
        return SLScriptAnswer::failure("No window of " + applicationName() + " to bring forward.", -1719);
    return SLScriptAnswer::ok(SLScriptValue());
}

SLScriptAnswer SLKeyPresenterBridge::press(const std::string& binding, const char* what) {
    if (binding.empty())
        return SLScriptAnswer::ok(SLScriptValue());
    SLScriptAnswer activated = activate();
    if (activated.failed())
        return activated;
    if (!SLKeystroke::send(*windows_, {SLKeystroke::binding(binding)}))
        return SLScriptAnswer::failure(std::string("The key to ") + what + " could not be typed.");
    return SLScriptAnswer::ok(SLScriptValue());
}

SLScriptAnswer SLKeyPresenterBridge::startShow() {
    SLScriptAnswer answer = press(role_.keys.start, "start the show");
    if (!answer.failed())
        state_ = ShowState::Running;
    return answer;
}

SLScriptAnswer SLKeyPresenterBridge::endShow() {
    SLScriptAnswer answer = press(role_.keys.stop, "end the show");
    if (!answer.failed())
        state_ = ShowState::None;
    return answer;
}

SLScriptAnswer SLKeyPresenterBridge::toggleBlack() {
    currentPid();
    if (state_ == ShowState::None)
        return SLScriptAnswer::ok(SLScriptValue());
    SLScriptAnswer answer = press(role_.keys.black, "black out the show");
    if (!answer.failed())
        state_ = state_ == ShowState::BlackScreen ? ShowState::Running : ShowState::BlackScreen;
    return answer;
}

SLScriptAnswer SLKeyPresenterBridge::usePen(bool pen) {
    return press(pen ? role_.keys.pen : role_.keys.arrow, pen ? "take the pen" : "take the arrow");
}

SLScriptAnswer SLKeyPresenterBridge::typeKey(const std::string& key,
                                             const std::vector<std::string>& modifiers) {
    SLScriptAnswer activated = activate();
    if (activated.failed())
        return activated;
    return SLKeystroke::send(*windows_, SLKeystroke::keysOf(key, modifiers))
               ? SLScriptAnswer::ok(SLScriptValue())
               : SLScriptAnswer::failure("The keys could not be typed.");
}
