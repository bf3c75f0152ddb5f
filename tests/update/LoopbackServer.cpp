#include "LoopbackServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>

LoopbackServer::LoopbackServer(QSslCertificate certificate, QSslKey key)
    : certificate_(std::move(certificate)), key_(std::move(key)) {}

QString LoopbackServer::baseAddress() const {
    return certificate_.isNull() ? QStringLiteral("http://127.0.0.1:%1").arg(serverPort())
                                 : QStringLiteral("https://localhost:%1").arg(serverPort());
}

void LoopbackServer::incomingConnection(qintptr descriptor) {
    QTcpSocket* socket = nullptr;
    if (certificate_.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto* tls = new QSslSocket(this);
        tls->setSocketDescriptor(descriptor);
        tls->setLocalCertificate(certificate_);
        tls->setPrivateKey(key_);
        tls->startServerEncryption();
        socket = tls;
    }
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        request->clear();
        requests_ << path;
        answer(socket, path);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LoopbackServer::answer(QTcpSocket* socket, const QString& path) {
    const auto it = routes_.find(path);
    const Route route = it != routes_.end() ? *it : Route{404, "not here"};
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 400 ? " OK" : " Not Found") + "\r\n";
    for (const auto& [name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    if (route.sendLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (route.stallAfter >= 0) {
        socket->write(route.body.left(route.stallAfter));
        return;
    }
    socket->write(route.body);
    socket->disconnectFromHost();
}

TestCertificate TestCertificate::make() {
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                              "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
    openssl.waitForFinished(60000);
    QFile cert(dir.filePath("cert.pem"));
    QFile key(dir.filePath("key.pem"));
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    return {QSslCertificate(cert.readAll()), QSslKey(key.readAll(), QSsl::Rsa)};
}
