#pragma once

#include <memory>

// Posted on the main thread whenever the network's reachability changes, the first time as soon
// as it is first known.
inline constexpr const char* kSLNetworkReachabilityDidChangeNotification = "SLNetworkReachabilityDidChange";

// Whether the network can be reached, as the desktop reports it. Main thread only.
class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;

    // Starts posting kSLNetworkReachabilityDidChangeNotification. A second call does nothing.
    virtual void startMonitoring() = 0;
    virtual bool isReachable() const = 0;

    // The reachability the app uses (QNetworkInformation where a backend loads).
    static std::unique_ptr<NetworkReachability> makeDefault();
};
