#include "PresentationFakes.h"
#include "platform/uno/ImpressRemote.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// LibreOffice frozen in the middle of a call: it answers only when released.
class FrozenImpressControl : public FakeImpressControl {
  public:
    std::optional<ShowState> showState() override {
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return free; });
        return FakeImpressControl::showState();
    }
    void release() {
        std::lock_guard lock(mutex);
        free = true;
        released.notify_all();
    }
    std::mutex mutex;
    std::condition_variable released;
    bool free = false;
};

} // namespace

TEST(ImpressRemote, AFrozenLibreOfficeMakesCallsFailInsteadOfWaiting) {
    auto inner = std::make_unique<FrozenImpressControl>();
    FrozenImpressControl* frozen = inner.get();
    ImpressRemote remote(std::move(inner), std::chrono::milliseconds(50));
    EXPECT_EQ(remote.version(), std::optional<std::string>("7.4.7.2"));
    EXPECT_FALSE(remote.showState().has_value()); // times out
    EXPECT_EQ(remote.lastError(), "LibreOffice is not answering");
    EXPECT_FALSE(remote.version().has_value()); // still stuck: fails at once
    frozen->release();
    std::optional<std::string> version;
    for (int i = 0; i < 200 && !version; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        version = remote.version();
    }
    EXPECT_EQ(version, std::optional<std::string>("7.4.7.2"));
}

// The released program also looked in the folder it was built in, compiled in: a build under a
// folder others can write let another user's library run inside Stagelume. It looks where it is
// installed, and where a test's variable says.
TEST(ImpressRemote, ThePluginIsLookedForWhereItIsInstalledOrWhereATestSays) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(ImpressRemote::pluginFolders(nullptr, "/usr/bin"),
              Folders{"/usr/bin/../lib/stagelume/plugins"});
    EXPECT_EQ(ImpressRemote::pluginFolders("", "/usr/bin"), Folders{"/usr/bin/../lib/stagelume/plugins"});
    EXPECT_EQ(ImpressRemote::pluginFolders("/home/me/build/lib/stagelume/plugins", "/usr/bin"),
              (Folders{"/home/me/build/lib/stagelume/plugins", "/usr/bin/../lib/stagelume/plugins"}));
    EXPECT_EQ(ImpressRemote::pluginFolders(nullptr, ""), Folders{});
}
