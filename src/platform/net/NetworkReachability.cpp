#include "platform/net/NetworkReachability.h"

#include "platform/net/QtNetworkReachability.h"

std::unique_ptr<NetworkReachability> NetworkReachability::makeDefault() {
    return std::make_unique<QtNetworkReachability>();
}
