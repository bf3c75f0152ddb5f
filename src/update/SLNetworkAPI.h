#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/NetworkReachability.h"

#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The update server: the version file, its parsing, and the download of an installer.
// Every completion runs on the main thread; nothing here blocks it. Main thread only.
class SLNetworkAPI {
  public:
    // The update server; STAGELUME_UPDATE_URL replaces it (a mirror, or a test's own server).
    static constexpr const char* kUpdateServerAddress = "https://update.stagelume.org";
    static constexpr const char* kUpdateServerVariable = "STAGELUME_UPDATE_URL";
    static constexpr const char* kVersionFolder = "/software/version/stagelm";
    static constexpr const char* kVersionFileName = "stglmverLinux.txt";
    // The version file is one line; anything longer is refused unread.
    static constexpr int64_t kVersionFileMaxBytes = 64 * 1024;
    static constexpr const char* kDownloadFolderPrefix = "stagelume-update-";
    static constexpr int64_t kDownloadFolderKeptSeconds = 60 * 60;

    using VersionText = std::function<void(std::optional<QString> error, std::optional<QString> text)>;
    using VersionCheck = std::function<void(
        std::optional<QString> version, std::optional<QString> downloadPath, std::optional<QString> error)>;
    struct VersionLine {
        QString version;
        QString downloadPath;
    };

    static SLNetworkAPI& sharedInstance();

    static QUrl versionFileAddress();
    // The last line, without "}": the version before the first ";", the address after the last
    // one without blanks and double quotes; a line without ";" is both.
    static VersionLine parseVersionFile(const QString& text);

    // The version file's text. Without completion the text is fetched and dropped.
    void getVersionStringWithComplete(VersionText completion);
    // (version, address, nothing) or (nothing, nothing, why it failed).
    void checkVersionCompleteBlock(VersionCheck completion);

    // Downloads the address (blanks removed) into folder, or into a fresh temporary folder
    // ("stagelume-update-XXXXXX") that goes again when the download fails or is cancelled.
    void downloadFromURL(const QString& address, std::optional<QString> folder, HttpClient::Progress progress,
                         std::function<void(HttpClient::DownloadResult)> completionHandler);
    // A downloaded file that will not be handed over: its temporary folder goes, or the file alone.
    static void discardDownload(const QString& filePath);
    // A download handed over: the installer reads it when the user says so, maybe long after its
    // start, and may read it again to install. Its temporary folder goes once the installer has had
    // an hour; a folder given by the caller stays.
    void removeDownloadFolderLater(const QString& filePath);
    // The temporary folders of earlier downloads (of this user): one whose hour is over goes now, a
    // younger one when its hour is up. At start-up and before each download, so a folder whose
    // timer a quit ended goes all the same.
    void removeEarlierDownloadFolders();
    void cancelDownload();

    HttpClient& manager();
    NetworkReachability& reachability();
    // Tests put their own in; the app uses NetworkReachability::makeDefault().
    void setReachability(std::unique_ptr<NetworkReachability> reachability);

  private:
    SLNetworkAPI() = default;

    std::unique_ptr<HttpClient> manager_;
    // The folder goes after the delay, once, however often it is asked for.
    void removeFolderAfter(const QString& folder, std::chrono::milliseconds delay);

    std::unique_ptr<NetworkReachability> reachability_;
    HttpClient::TaskId downloadTask_ = 0;
    QSet<QString> foldersToRemove_;
};
