#include "FakeReachability.h"

#include "platform/core/SLNotificationCenter.h"

void FakeReachability::report() {
    SLNotificationCenter::defaultCenter().post(kSLNetworkReachabilityDidChangeNotification);
}
