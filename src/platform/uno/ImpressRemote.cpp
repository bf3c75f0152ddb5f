#include "platform/uno/ImpressRemote.h"

#include "log/UTLog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kPluginFile = "libstagelume-impress.so";

std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

} // namespace

// The worker and its queue; shared with the worker thread so that a worker stuck in LibreOffice
// can outlive the remote.
struct ImpressRemote::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stopping = false;
    std::unique_ptr<ImpressControl> inner;

    void work() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty())
                return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            wake.notify_all();
        }
    }
};

ImpressRemote::ImpressRemote(std::unique_ptr<ImpressControl> inner, Duration timeout)
    : shared_(std::make_shared<Shared>()), timeout_(timeout) {
    shared_->inner = std::move(inner);
    std::thread([shared = shared_] { shared->work(); }).detach();
}

ImpressRemote::~ImpressRemote() {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
}

std::vector<std::string> ImpressRemote::pluginFolders(const char* variable, const std::string& program) {
    std::vector<std::string> folders;
    if (variable != nullptr && *variable != 0)
        folders.emplace_back(variable);
    if (!program.empty())
        folders.push_back(program + "/../lib/stagelume/plugins");
    return folders;
}

std::unique_ptr<ImpressControl> ImpressRemote::load(const std::string& pipeName) {
    for (const std::string& folder : pluginFolders(std::getenv(kPluginFolderVariable), programFolder())) {
        const std::string path = folder + "/" + kPluginFile;
        if (access(path.c_str(), R_OK) != 0)
            continue;
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            UTLogAlert("Cannot load the LibreOffice plugin %@: %@", path, std::string(dlerror()));
            continue;
        }
        auto create = reinterpret_cast<decltype(&stagelume_create_impress_control)>(
            dlsym(library, "stagelume_create_impress_control"));
        std::unique_ptr<ImpressControl> control(create ? create(pipeName.c_str()) : nullptr);
        if (control)
            return std::make_unique<ImpressRemote>(std::move(control));
        UTLogAlert("The LibreOffice plugin %@ gave no control", path);
    }
    return nullptr;
}

template <typename Result>
std::optional<Result> ImpressRemote::call(std::function<Result(ImpressControl&)> work) {
    struct Outcome {
        std::optional<Result> value;
        std::string error;
        bool done = false;
    };
    auto outcome = std::make_shared<Outcome>();
    std::unique_lock lock(shared_->mutex);
    if (shared_->busy || !shared_->jobs.empty()) {
        lastError_ = "LibreOffice is not answering";
        return std::nullopt;
    }
    Shared* shared = shared_.get();
    shared_->jobs.push_back([shared, outcome, work = std::move(work)] {
        Result value = work(*shared->inner);
        std::string error = shared->inner->lastError();
        std::lock_guard guard(shared->mutex);
        outcome->value = std::move(value);
        outcome->error = std::move(error);
        outcome->done = true;
    });
    shared_->wake.notify_all();
    if (!shared_->wake.wait_for(lock, timeout_, [&] { return outcome->done; })) {
        lastError_ = "LibreOffice is not answering";
        UTLogAlert("LibreOffice did not answer within %@ ms", static_cast<long long>(timeout_.count()));
        return std::nullopt;
    }
    lastError_ = outcome->error;
    return outcome->value;
}

bool ImpressRemote::callBool(std::function<bool(ImpressControl&)> work) {
    return call<bool>(std::move(work)).value_or(false);
}

std::string ImpressRemote::lastError() const {
    return lastError_;
}

std::optional<bool> ImpressRemote::hasPresentationWindow() {
    return call<std::optional<bool>>([](ImpressControl& c) { return c.hasPresentationWindow(); })
        .value_or(std::nullopt);
}

std::optional<bool> ImpressRemote::hasFocus() {
    return call<std::optional<bool>>([](ImpressControl& c) { return c.hasFocus(); }).value_or(std::nullopt);
}

std::optional<std::string> ImpressRemote::version() {
    return call<std::optional<std::string>>([](ImpressControl& c) { return c.version(); })
        .value_or(std::nullopt);
}

std::optional<ImpressControl::ShowState> ImpressRemote::showState() {
    return call<std::optional<ShowState>>([](ImpressControl& c) { return c.showState(); })
        .value_or(std::nullopt);
}

bool ImpressRemote::activate() {
    return callBool([](ImpressControl& c) { return c.activate(); });
}

bool ImpressRemote::startShow() {
    return callBool([](ImpressControl& c) { return c.startShow(); });
}

bool ImpressRemote::endShow() {
    return callBool([](ImpressControl& c) { return c.endShow(); });
}

bool ImpressRemote::blankScreen(int colour) {
    return callBool([colour](ImpressControl& c) { return c.blankScreen(colour); });
}

bool ImpressRemote::resume() {
    return callBool([](ImpressControl& c) { return c.resume(); });
}

bool ImpressRemote::setUsePen(bool pen) {
    return callBool([pen](ImpressControl& c) { return c.setUsePen(pen); });
}

bool ImpressRemote::terminateWhenIdle() {
    return callBool([](ImpressControl& c) { return c.terminateWhenIdle(); });
}
