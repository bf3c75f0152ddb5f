#include "platform/net/HttpClient.h"

#include "log/UTLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {
bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// filename="x" or filename=x from a Content-Disposition header; filename* is not used.
QString dispositionFileName(const QByteArray& header) {
    static const QRegularExpression quoted(QStringLiteral(R"(filename\s*=\s*"([^"]*)\")"));
    static const QRegularExpression bare(QStringLiteral(R"(filename\s*=\s*([^;\s]+))"));
    const QString text = QString::fromUtf8(header);
    if (const auto m = quoted.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = bare.match(text); m.hasMatch())
        return m.captured(1);
    return {};
}

// Set on a reply whose redirect was refused: the reason its failure gives.
constexpr const char* kRefusedRedirect = "stagelumeRefusedRedirect";

QString failureText(QNetworkReply* reply) {
    if (const QVariant refusal = reply->property(kRefusedRedirect); refusal.isValid())
        return refusal.toString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return QStringLiteral("The server answered %1 %2")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return reply->errorString();
}
} // namespace

HttpClient::HttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() {
    const auto running = std::exchange(downloads_, {});
    for (const auto& [id, reply] : running)
        reply->abort();
}

std::optional<QString> HttpClient::refusalFor(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Not a usable address: %1").arg(url.toString());
    if (url.scheme() == QLatin1String("https"))
        return std::nullopt;
    if (url.scheme() == QLatin1String("http") && isLoopback(url.host()))
        return std::nullopt;
    return QStringLiteral("Refused: only https addresses are fetched (%1)").arg(url.toString());
}

std::optional<QString> HttpClient::plainFileName(const QString& suggested) {
    QString name = suggested;
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    name.remove(QChar(0));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> HttpClient::redirectRefusalFor(const QUrl& from, const QUrl& to) {
    if (auto refusal = refusalFor(to))
        return refusal;
    // Plain http is allowed for loopback only, and so it stays there; https never goes down to http.
    const bool allowed = from.scheme() == QLatin1String("https") ? to.scheme() == QLatin1String("https")
                                                                 : isLoopback(to.host());
    if (allowed)
        return std::nullopt;
    return QStringLiteral("Refused: %1 redirects to %2").arg(from.toString(), to.toString());
}

QNetworkReply* HttpClient::start(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(transferTimeout_.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    // Every redirect is judged before it is followed.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (const auto refusal = redirectRefusalFor(reply->url(), reply->url().resolved(target))) {
            UTLogAlert("%@", *refusal);
            reply->setProperty(kRefusedRedirect, *refusal);
            reply->abort();
            return;
        }
        emit reply->redirectAllowed();
    });
    return reply;
}

void HttpClient::get(const QUrl& url, int64_t maxBytes,
                     std::function<void(std::optional<QString>, QByteArray)> completion) {
    if (auto refusal = refusalFor(url)) {
        UTLogAlert("%@", *refusal);
        QMetaObject::invokeMethod(
            manager_.get(), [completion, refusal] { completion(refusal, {}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = start(url);
    auto tooLong = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLong](qint64 got, qint64 total) {
                         if (got > maxBytes || total > maxBytes) {
                             *tooLong = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, maxBytes, tooLong, completion] {
        reply->deleteLater();
        if (*tooLong)
            return completion(QStringLiteral("Refused: the answer is longer than %1 bytes").arg(maxBytes),
                              {});
        if (reply->error() != QNetworkReply::NoError)
            return completion(failureText(reply), {});
        completion(std::nullopt, reply->readAll());
    });
}

HttpClient::TaskId HttpClient::download(const QUrl& url, const QString& folder, Progress progress,
                                        std::function<void(DownloadResult)> completion) {
    const TaskId id = nextTask_++;
    auto fail = [this, completion](QString error) {
        QMetaObject::invokeMethod(
            manager_.get(),
            [completion, error] {
                HttpClient::DownloadResult result;
                result.error = error;
                completion(result);
            },
            Qt::QueuedConnection);
    };
    if (auto refusal = refusalFor(url)) {
        UTLogAlert("%@", *refusal);
        fail(*refusal);
        return id;
    }
    auto file = std::make_shared<QFile>(QDir(folder).filePath(QStringLiteral("download-%1.part").arg(id)));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("Cannot write %1: %2").arg(file->fileName(), file->errorString()));
        return id;
    }
    QNetworkReply* reply = start(url);
    downloads_[id] = reply;
    // A write that fails (a full disk) ends the transfer: a short file is never handed on.
    auto writeError = std::make_shared<std::optional<QString>>();
    const auto save = [file, writeError](const QByteArray& bytes) {
        if (!*writeError && file->write(bytes) != bytes.size())
            *writeError = file->errorString();
        return !*writeError;
    };
    // Reported from every piece that arrives: Qt's own progress signal drops reports that come
    // in quick succession, so the last one before a stall could be lost.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, progress, save] {
        if (!save(reply->readAll()))
            return reply->abort();
        if (!progress)
            return;
        bool known = false;
        const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        progress(file->size(), known && total > 0 ? total : -1);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, id, reply, file, completion, folder, save, writeError] {
                         reply->deleteLater();
                         const bool cancelled = downloads_.count(id) == 0;
                         downloads_.erase(id);
                         if (save(reply->readAll()) && !file->flush())
                             *writeError = file->errorString();
                         file->close();
                         completion(finishedDownload(reply, *file, folder, cancelled, *writeError));
                     });
    return id;
}

HttpClient::DownloadResult HttpClient::finishedDownload(QNetworkReply* reply, QFile& file,
                                                        const QString& folder, bool cancelled,
                                                        const std::optional<QString>& writeError) {
    DownloadResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cancelled || writeError || reply->error() != QNetworkReply::NoError) {
        file.remove();
        result.cancelled = cancelled;
        if (writeError)
            result.error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), *writeError);
        else if (!cancelled)
            result.error = failureText(reply);
        return result;
    }
    QString suggested = dispositionFileName(reply->rawHeader("Content-Disposition"));
    if (suggested.isEmpty())
        suggested = reply->url().fileName();
    result.filePath = file.fileName();
    if (const auto name = plainFileName(suggested)) {
        const QString target = QDir(folder).filePath(*name);
        QFile::remove(target);
        if (file.rename(target)) {
            result.filePath = target;
        } else {
            result.filePath.reset();
            result.error = QStringLiteral("Cannot name the download %1: %2").arg(target, file.errorString());
            file.remove();
        }
    }
    return result;
}

void HttpClient::cancel(TaskId task) {
    const auto it = downloads_.find(task);
    if (it == downloads_.end())
        return;
    QNetworkReply* reply = it->second;
    downloads_.erase(it);
    reply->abort();
}
