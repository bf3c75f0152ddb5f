#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

enum class SLObservingOptions {
    New,     // from the next set on
    Initial, // also once at registration, with the current value as old and new
};

// A property that tells its observers the old and the new value when a set changes it; a set to
// the value it has tells nobody. Observers run in the order they were added. Main thread only.
template <typename T> class SLObservable {
  public:
    using ObserverId = uint64_t;
    using Observer = std::function<void(const T& oldValue, const T& newValue)>;

    SLObservable() = default;
    explicit SLObservable(T initial) : value_(std::move(initial)) {}
    SLObservable(const SLObservable&) = delete;
    SLObservable& operator=(const SLObservable&) = delete;

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    void set(T newValue) {
        if (newValue == value_)
            return;
        const T oldValue = std::exchange(value_, newValue);
        // Copy first: an observer may add or remove observers while being told. Each observer
        // hears this set's own values, even when an earlier one has set the property again.
        const std::map<ObserverId, Observer> observers = observers_;
        for (const auto& [id, observer] : observers) {
            if (observers_.count(id) != 0)
                observer(oldValue, newValue);
        }
    }

    ObserverId observe(Observer observer, SLObservingOptions options = SLObservingOptions::New) {
        const ObserverId id = nextId_++;
        observers_.emplace(id, observer);
        if (options == SLObservingOptions::Initial)
            observer(value_, value_);
        return id;
    }

    void removeObserver(ObserverId id) { observers_.erase(id); }

  private:
    T value_{};
    ObserverId nextId_ = 1;
    std::map<ObserverId, Observer> observers_;
};
