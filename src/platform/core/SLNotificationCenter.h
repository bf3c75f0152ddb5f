#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

using SLUserInfoValue = std::variant<long long, std::string>;
using SLUserInfo = std::map<std::string, SLUserInfoValue>;

struct SLNotification {
    std::string name;
    SLUserInfo userInfo;

    // The value under key when it is an integer, else fallback.
    long long integerForKey(const std::string& key, long long fallback = 0) const;
    // The value under key when it is a string, else empty.
    std::string stringForKey(const std::string& key) const;
};

// Posts notifications by name to the observers of that name, synchronously on the posting
// thread, in the order the observers were added. An observer removed while a notification is
// being delivered is not called for it any more. Thread-safe.
class SLNotificationCenter {
  public:
    using ObserverId = uint64_t;
    using Observer = std::function<void(const SLNotification&)>;

    static SLNotificationCenter& defaultCenter();

    ObserverId addObserver(const std::string& name, Observer observer);
    void removeObserver(ObserverId id);
    void post(const std::string& name, SLUserInfo userInfo = {});

  private:
    struct Registration {
        ObserverId id;
        std::string name;
        std::shared_ptr<Observer> observer;
    };
    bool isRegistered(ObserverId id) const;

    mutable std::mutex mutex_;
    ObserverId nextId_ = 1;
    std::vector<Registration> registrations_;
};

// Removes its observer when it goes away.
class SLObservation {
  public:
    SLObservation() = default;
    SLObservation(SLNotificationCenter& center, const std::string& name,
                  SLNotificationCenter::Observer observer)
        : center_(&center), id_(center.addObserver(name, std::move(observer))) {}
    ~SLObservation() { reset(); }
    SLObservation(SLObservation&& other) noexcept : center_(other.center_), id_(other.id_) { other.id_ = 0; }
    SLObservation& operator=(SLObservation&& other) noexcept {
        if (this != &other) {
            reset();
            center_ = other.center_;
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    void reset() {
        if (center_ != nullptr && id_ != 0)
            center_->removeObserver(id_);
        id_ = 0;
    }

  private:
    SLNotificationCenter* center_ = nullptr;
    SLNotificationCenter::ObserverId id_ = 0;
};
