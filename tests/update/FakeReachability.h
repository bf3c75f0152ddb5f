#pragma once

#include "platform/net/NetworkReachability.h"

// Reachability the test decides; startMonitoring posts nothing, the test posts the reports.
class FakeReachability final : public NetworkReachability {
  public:
    explicit FakeReachability(bool& reachable) : reachable_(reachable) {}
    void startMonitoring() override { ++starts; }
    bool isReachable() const override { return reachable_; }
    // Posts a reachability report as the desktop would.
    static void report();

    int starts = 0;

  private:
    bool& reachable_;
};
