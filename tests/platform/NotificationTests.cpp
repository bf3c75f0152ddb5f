#include "log/UTLogConfig.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "platform/core/SLObservable.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

TEST(SLNotificationCenter, DeliversByNameWithUserInfoInRegistrationOrder) {
    SLNotificationCenter center;
    std::vector<std::string> seen;
    center.addObserver(kSLNotificationNameChangeTab, [&](const SLNotification& n) {
        seen.push_back("first " + std::to_string(n.integerForKey(kSLNotificationUserInfoChangeTabIndex, -1)));
    });
    center.addObserver(kSLDongleNotificationNameBattery,
                       [&](const SLNotification&) { seen.push_back("battery"); });
    center.addObserver(kSLNotificationNameChangeTab, [&](const SLNotification& n) {
        seen.push_back("second " + n.stringForKey("label") +
                       n.stringForKey(kSLNotificationUserInfoChangeTabIndex));
    });
    center.post(kSLNotificationNameChangeTab,
                {{kSLNotificationUserInfoChangeTabIndex, 3LL}, {"label", "tools"}});
    center.post("nobody listens");
    EXPECT_EQ(seen, (std::vector<std::string>{"first 3", "second tools"}));
}

TEST(SLNotificationCenter, ObserverRemovedDuringDeliveryIsNotCalled) {
    SLNotificationCenter center;
    int laterCalls = 0;
    SLNotificationCenter::ObserverId later = 0;
    center.addObserver("n", [&](const SLNotification&) { center.removeObserver(later); });
    later = center.addObserver("n", [&](const SLNotification&) { ++laterCalls; });
    center.post("n");
    center.post("n");
    EXPECT_EQ(laterCalls, 0);
}

TEST(SLNotificationCenter, ObservationEndsWithItsToken) {
    SLNotificationCenter center;
    int calls = 0;
    {
        SLObservation observation(center, "n", [&](const SLNotification&) { ++calls; });
        center.post("n");
        SLObservation moved = std::move(observation);
        center.post("n");
    }
    center.post("n");
    EXPECT_EQ(calls, 2);
}

TEST(SLObservable, OnlyAChangeNotifiesWithOldAndNew) {
    SLObservable<int> buttonSetting(0);
    std::vector<std::pair<int, int>> changes;
    buttonSetting.observe([&](int oldValue, int newValue) { changes.emplace_back(oldValue, newValue); });
    buttonSetting.set(1);
    buttonSetting.set(1);
    buttonSetting.set(0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
}

TEST(SLObservable, InitialOptionDeliversTheCurrentValueAtRegistration) {
    SLObservable<std::string> state(std::string("inserted"));
    std::vector<std::pair<std::string, std::string>> changes;
    const auto id =
        state.observe([&](const std::string& o, const std::string& n) { changes.emplace_back(o, n); },
                      SLObservingOptions::Initial);
    state.set("removed");
    state.removeObserver(id);
    state.set("again");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(changes, (Pairs{{"inserted", "inserted"}, {"inserted", "removed"}}));
}

TEST(SLObservable, ObserverMayRemoveAnotherWhileBeingTold) {
    SLObservable<int> value;
    int secondCalls = 0;
    SLObservable<int>::ObserverId second = 0;
    value.observe([&](int, int) { value.removeObserver(second); });
    second = value.observe([&](int, int) { ++secondCalls; });
    value.set(5);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(value.get(), 5);
}

TEST(SLObservable, AnObserverThatSetsAgainLeavesLaterObserversEachSetsOwnValues) {
    SLObservable<int> state(0);
    std::vector<std::pair<int, int>> heardLater;
    state.observe([&](int, int newValue) {
        if (newValue == 1)
            state.set(2);
    });
    state.observe([&](int oldValue, int newValue) { heardLater.emplace_back(oldValue, newValue); });
    state.set(1);
    // The nested set is heard first; the outer one still with its own new value, 1.
    EXPECT_EQ(heardLater, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
    EXPECT_EQ(state.get(), 2);
}

TEST(Singletons, CreatedOnceUnderConcurrentFirstUse) {
    std::vector<std::thread> threads;
    std::vector<const void*> configs(8), centers(8);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            configs[i] = &UTLogConfig::sharedInstance();
            centers[i] = &SLNotificationCenter::defaultCenter();
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(std::set<const void*>(configs.begin(), configs.end()).size(), 1u);
    EXPECT_EQ(std::set<const void*>(centers.begin(), centers.end()).size(), 1u);
}
