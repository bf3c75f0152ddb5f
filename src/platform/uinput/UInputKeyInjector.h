#pragma once

#include "platform/core/KeyInjector.h"

#include <memory>

// Keys through a uinput keyboard ("Stagelume keyboard") whose keys are the kernel codes a US
// layout needs. The session reads the codes through its own layout: on another layout a
// character key may come out as a different character (names such as "Page_Down" do not change).
// Used on the one thread that made it.
class UInputKeyInjector : public KeyInjector {
  public:
    // Null when /dev/uinput cannot be opened for writing or the device cannot be created.
    static std::unique_ptr<UInputKeyInjector> create();
    ~UInputKeyInjector() override;
    UInputKeyInjector(const UInputKeyInjector&) = delete;
    UInputKeyInjector& operator=(const UInputKeyInjector&) = delete;

    bool sendKey(const std::string& key, const std::vector<std::string>& modifiers) override;

  private:
    explicit UInputKeyInjector(int fd) : fd_(fd) {}
    int fd_;
};
