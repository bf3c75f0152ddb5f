#pragma once

#include "platform/net/NetworkReachability.h"

#include <QMetaObject>

// Reachability from QNetworkInformation. Without a backend (none loads on some desktops) the
// network counts as reachable and the first report is posted at once, so that a first version
// check still happens. Main thread only.
class QtNetworkReachability final : public NetworkReachability {
  public:
    QtNetworkReachability() = default;
    ~QtNetworkReachability() override;

    void startMonitoring() override;
    bool isReachable() const override;

  private:
    bool started_ = false;
    QMetaObject::Connection connection_;
};
