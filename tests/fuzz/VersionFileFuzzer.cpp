// The online version file on arbitrary bytes: decoded as the app decodes it, split into the
// version and the address, and the version compared with the running one.
#include "platform/net/HttpClient.h"
#include "update/SLNetworkAPI.h"
#include "update/SLVersionComparison.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (body.size() > SLNetworkAPI::kVersionFileMaxBytes)
        return 0; // refused unread by the app
    const auto encoding = QStringConverter::encodingForData(body);
    QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
    const QString text = decode(body);
    const SLNetworkAPI::VersionLine line = SLNetworkAPI::parseVersionFile(text);
    (void)SLVersionComparison::upgradeAvailable(line.version, QStringLiteral("1.2.15"));
    (void)SLVersionComparison::upgradeAvailable(line.version, line.version);
    (void)HttpClient::refusalFor(QUrl(line.downloadPath));
    return 0;
}
