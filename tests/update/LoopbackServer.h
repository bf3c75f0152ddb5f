#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

// An HTTP(S) server on 127.0.0.1 for the update tests, answering from a table of routes in the
// test's own event loop. With a certificate it speaks TLS only.
class LoopbackServer : public QTcpServer {
  public:
    struct Route {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool sendLength = true;    // without it the body ends when the connection closes
        qsizetype stallAfter = -1; // sends this much of the body, then nothing more
    };

    LoopbackServer() = default;
    LoopbackServer(QSslCertificate certificate, QSslKey key);

    void route(const QString& path, Route route) { routes_[path] = std::move(route); }
    // "http://127.0.0.1:port" or "https://localhost:port".
    QString baseAddress() const;
    const QStringList& requests() const { return requests_; }

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    void answer(QTcpSocket* socket, const QString& path);

    QSslCertificate certificate_;
    QSslKey key_;
    QMap<QString, Route> routes_;
    QStringList requests_;
};

// A self-signed certificate for localhost and 127.0.0.1, made with openssl for this test run.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    static TestCertificate make();
};
