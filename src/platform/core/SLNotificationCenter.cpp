#include "platform/core/SLNotificationCenter.h"

#include <algorithm>

long long SLNotification::integerForKey(const std::string& key, long long fallback) const {
    auto found = userInfo.find(key);
    if (found == userInfo.end())
        return fallback;
    if (auto value = std::get_if<long long>(&found->second))
        return *value;
    return fallback;
}

std::string SLNotification::stringForKey(const std::string& key) const {
    auto found = userInfo.find(key);
    if (found == userInfo.end())
        return {};
    if (auto value = std::get_if<std::string>(&found->second))
        return *value;
    return {};
}

SLNotificationCenter& SLNotificationCenter::defaultCenter() {
    static SLNotificationCenter center;
    return center;
}

SLNotificationCenter::ObserverId SLNotificationCenter::addObserver(const std::string& name,
                                                                   Observer observer) {
    std::lock_guard lock(mutex_);
    const ObserverId id = nextId_++;
    registrations_.push_back({id, name, std::make_shared<Observer>(std::move(observer))});
    return id;
}

void SLNotificationCenter::removeObserver(ObserverId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [id](const Registration& r) { return r.id == id; });
}

bool SLNotificationCenter::isRegistered(ObserverId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [id](const Registration& r) { return r.id == id; });
}

void SLNotificationCenter::post(const std::string& name, SLUserInfo userInfo) {
    std::vector<std::pair<ObserverId, std::shared_ptr<Observer>>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const Registration& r : registrations_) {
            if (r.name == name)
                targets.emplace_back(r.id, r.observer);
        }
    }
    const SLNotification notification{name, std::move(userInfo)};
    // Observers run without the lock held, so they may add, remove or post in turn.
    for (const auto& [id, observer] : targets) {
        if (isRegistered(id))
            (*observer)(notification);
    }
}
