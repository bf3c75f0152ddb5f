#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// GET requests and file downloads over Qt Network. Certificate and host-name checks are always
// on; plain http is refused except to a loopback address, and a redirect never leaves that rule. Requests run
// on Qt's network threads and every callback comes back on the main thread, so the caller never blocks. Main
// thread only.
class HttpClient {
  public:
    using TaskId = uint64_t;                                                // 0 is never a task
    using Progress = std::function<void(int64_t completed, int64_t total)>; // total -1: unknown

    struct DownloadResult {
        int status = 0;                  // the HTTP status, 0 without a response
        std::optional<QString> filePath; // the saved file, when the download succeeded
        std::optional<QString> error;    // what went wrong, when it failed
        bool cancelled = false;          // the caller cancelled it (then no error is set)
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Why the address may not be requested, or nothing when it may.
    static std::optional<QString> refusalFor(const QUrl& url);
    // Why a redirect may not be followed: to an address refusalFor refuses, from https to
    // anything but https, or from plain http (allowed for loopback only) off loopback.
    static std::optional<QString> redirectRefusalFor(const QUrl& from, const QUrl& to);
    // The server's suggested name reduced to a plain file name: no folder, no leading dot, not
    // empty; nothing when no such name remains.
    static std::optional<QString> plainFileName(const QString& suggested);

    // A transfer that receives nothing for this long fails.
    void setTransferTimeout(std::chrono::milliseconds timeout) { transferTimeout_ = timeout; }

    // The whole body, refused when it is longer than maxBytes.
    void get(const QUrl& url, int64_t maxBytes,
             std::function<void(std::optional<QString> error, QByteArray body)> completion);

    // Writes the body into folder, first under a temporary name, then under the server's
    // suggested name (Content-Disposition, else the address's last segment) with an existing
    // file of that name replaced; without a usable name the temporary file stays. A write that
    // fails, or a name that cannot be given, fails the download and removes the file.
    TaskId download(const QUrl& url, const QString& folder, Progress progress,
                    std::function<void(DownloadResult)> completion);
    // The completion then hears cancelled; unknown or finished tasks are ignored.
    void cancel(TaskId task);

  private:
    QNetworkReply* start(const QUrl& url);
    // What a download that ended comes to: the file under its name, or why there is none.
    static DownloadResult finishedDownload(QNetworkReply* reply, QFile& file, const QString& folder,
                                           bool cancelled, const std::optional<QString>& writeError);

    std::unique_ptr<QNetworkAccessManager> manager_;
    std::chrono::milliseconds transferTimeout_{std::chrono::seconds(20)};
    TaskId nextTask_ = 1;
    std::map<TaskId, QNetworkReply*> downloads_;
};
