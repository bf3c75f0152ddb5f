#include "platform/net/QtNetworkReachability.h"

#include "log/UTLog.h"
#include "platform/core/SLNotificationCenter.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace {
void postChange() {
    SLNotificationCenter::defaultCenter().post(kSLNetworkReachabilityDidChangeNotification);
}
} // namespace

QtNetworkReachability::~QtNetworkReachability() {
    QObject::disconnect(connection_);
}

void QtNetworkReachability::startMonitoring() {
    if (std::exchange(started_, true))
        return;
    QNetworkInformation* info = nullptr;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        info = QNetworkInformation::instance();
    if (info == nullptr) {
        UTLogWarn("No network-information backend: the network counts as reachable");
    } else {
        connection_ = QObject::connect(info, &QNetworkInformation::reachabilityChanged, info,
                                       [](QNetworkInformation::Reachability) { postChange(); });
        if (info->reachability() == QNetworkInformation::Reachability::Unknown)
            return; // the first change is the first report
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &postChange, Qt::QueuedConnection);
}

bool QtNetworkReachability::isReachable() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Unknown counts as reachable: a check that then fails costs nothing.
    return info == nullptr || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}
