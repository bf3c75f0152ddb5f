#include "update/SLNetworkAPI.h"

#include "log/UTLog.h"
#include "platform/core/Scheduler.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

SLNetworkAPI& SLNetworkAPI::sharedInstance() {
    // Lives for the whole run, past the Qt application: never destroyed.
    static SLNetworkAPI* instance = new SLNetworkAPI;
    return *instance;
}

QUrl SLNetworkAPI::versionFileAddress() {
    QString server = QString::fromLocal8Bit(qgetenv(kUpdateServerVariable));
    if (server.isEmpty())
        server = QString::fromLatin1(kUpdateServerAddress);
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return QUrl(server + QLatin1String(kVersionFolder) + QLatin1Char('/') + QLatin1String(kVersionFileName));
}

SLNetworkAPI::VersionLine SLNetworkAPI::parseVersionFile(const QString& text) {
    QString line = text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
    line.remove(QLatin1Char('}'));
    const QStringList pieces = line.split(QLatin1Char(';'));
    QString address = pieces.last();
    // A line ending in CR LF leaves its CR here, as blanks and quotes are.
    address.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('"'); });
    return {pieces.first(), address};
}

void SLNetworkAPI::getVersionStringWithComplete(VersionText completion) {
    manager().get(versionFileAddress(), kVersionFileMaxBytes,
                  [completion](std::optional<QString> error, QByteArray body) {
                      if (!completion)
                          return;
                      if (error)
                          return completion(error, std::nullopt);
                      // A byte-order mark names the encoding; without one the text is UTF-8.
                      const auto encoding = QStringConverter::encodingForData(body);
                      QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
                      completion(std::nullopt, QString(decode(body)));
                  });
}

void SLNetworkAPI::checkVersionCompleteBlock(VersionCheck completion) {
    UTLogDebug("Upgrade");
    getVersionStringWithComplete([completion](std::optional<QString> error, std::optional<QString> text) {
        if (error) {
            UTLogWarn("Version check failed: %@", *error);
            if (completion)
                completion(std::nullopt, std::nullopt, error);
            return;
        }
        const VersionLine line = parseVersionFile(text.value_or(QString()));
        UTLogAlert("ver %@\npath %@", line.version, line.downloadPath);
        if (completion)
            completion(line.version, line.downloadPath, std::nullopt);
    });
}

void SLNetworkAPI::downloadFromURL(const QString& address, std::optional<QString> folder,
                                   HttpClient::Progress progress,
                                   std::function<void(HttpClient::DownloadResult)> completionHandler) {
    QString plain = address;
    plain.remove(QLatin1Char(' '));
    const bool ownFolder = !folder;
    if (ownFolder) {
        removeEarlierDownloadFolders();
        // A folder of its own for every download: nothing else can be overwritten there.
        QByteArray pattern =
            QFile::encodeName(QDir::temp().filePath(QLatin1String(kDownloadFolderPrefix) + "XXXXXX"));
        if (mkdtemp(pattern.data()) == nullptr) {
            UTLogAlert("Cannot make a download folder in %@", QDir::tempPath());
            HttpClient::DownloadResult failed;
            failed.error = QStringLiteral("Cannot make a download folder in %1").arg(QDir::tempPath());
            return completionHandler(failed);
        }
        folder = QFile::decodeName(pattern);
    }
    // A folder made for a download that brought nothing goes with it.
    auto completion = [completionHandler = std::move(completionHandler), ownFolder,
                       made = *folder](HttpClient::DownloadResult result) {
        if (ownFolder && !result.filePath)
            QDir(made).removeRecursively();
        completionHandler(std::move(result));
    };
    downloadTask_ = manager().download(QUrl(plain), *folder, std::move(progress), std::move(completion));
}

namespace {

// The download's folder when it is one of our temporary ones.
std::optional<QString> temporaryFolderOf(const QString& filePath) {
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    if (folder.fileName().startsWith(QLatin1String(SLNetworkAPI::kDownloadFolderPrefix)) &&
        folder.absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath())
        return folder.absoluteFilePath();
    return std::nullopt;
}

} // namespace

void SLNetworkAPI::discardDownload(const QString& filePath) {
    if (const std::optional<QString> folder = temporaryFolderOf(filePath))
        QDir(*folder).removeRecursively();
    else
        QFile::remove(filePath);
}

void SLNetworkAPI::removeDownloadFolderLater(const QString& filePath) {
    if (const std::optional<QString> folder = temporaryFolderOf(filePath))
        removeFolderAfter(*folder, std::chrono::seconds(kDownloadFolderKeptSeconds));
}

void SLNetworkAPI::removeEarlierDownloadFolders() {
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList folders = QDir::temp().entryInfoList(
        {QLatin1String(kDownloadFolderPrefix) + "??????"}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        if (folder.ownerId() != ::getuid())
            continue;
        // The hour counts from the folder's last change: the download's end, or its unpacking.
        const int64_t age = std::max<int64_t>(0, folder.lastModified().secsTo(now));
        removeFolderAfter(folder.absoluteFilePath(),
                          std::chrono::seconds(std::max<int64_t>(0, kDownloadFolderKeptSeconds - age)));
    }
}

void SLNetworkAPI::removeFolderAfter(const QString& folder, std::chrono::milliseconds delay) {
    if (delay <= std::chrono::milliseconds(0)) {
        QDir(folder).removeRecursively();
        return;
    }
    if (foldersToRemove_.contains(folder))
        return;
    foldersToRemove_.insert(folder);
    SLMainScheduler().after(delay, [this, folder] {
        foldersToRemove_.remove(folder);
        QDir(folder).removeRecursively();
    });
}

void SLNetworkAPI::cancelDownload() {
    manager().cancel(downloadTask_);
}

HttpClient& SLNetworkAPI::manager() {
    if (!manager_)
        manager_ = std::make_unique<HttpClient>();
    return *manager_;
}

NetworkReachability& SLNetworkAPI::reachability() {
    if (!reachability_)
        reachability_ = NetworkReachability::makeDefault();
    return *reachability_;
}

void SLNetworkAPI::setReachability(std::unique_ptr<NetworkReachability> reachability) {
    reachability_ = std::move(reachability);
}
