/*
 * Answers HTTP requests on a loopback port from a table of ready-made byte sequences keyed by
 * path. The static builders make those answers, answer() files them, and onConnection() gathers
 * each request until its head is complete, then looks the path up. An answer must therefore be in
 * the table before its request arrives. All of this runs on Qt signals, so nothing is served
 * unless the test keeps an event loop turning.
 */
#include "support/LocalHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kwaro::testsupport {

LocalHttpServer::Answer LocalHttpServer::Ok(const QByteArray &body)
{
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
}

LocalHttpServer::Answer LocalHttpServer::Status(int status)
{
    const QByteArray body = "{\"version\": \"2999.1\", \"price_list\": \"01.2999\"}";
    return {"HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
}

LocalHttpServer::Answer LocalHttpServer::Redirect(const QUrl &location)
{
    return {"HTTP/1.1 302 Found\r\nLocation: " + location.toEncoded() +
            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
}

LocalHttpServer::Answer LocalHttpServer::Unsized(qint64 bytes)
{
    QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    constexpr qint64 Chunk = 1000;
    // Chunk sizes go out in hexadecimal, 1000 as 3e8, and only whole chunks are made: 2500 bytes
    // asked for become three chunks, 3000 bytes of spaces.
    for (qint64 sent = 0; sent < bytes; sent += Chunk)
        answer += QByteArray::number(Chunk, 16) + "\r\n" + QByteArray(Chunk, ' ') + "\r\n";
    return {answer + "0\r\n\r\n"};
}

LocalHttpServer::LocalHttpServer() : server_(new QTcpServer(this))
{
    // Without a port number the system picks a free one, which url() reads back.
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path));
}

void LocalHttpServer::answer(const QString &path, const Answer &answer) { answers_.insert(path, answer); }

// Each connection reads one request head, then answers it as its path says
// (404 for a path with no answer) and closes.
void LocalHttpServer::onConnection()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        // The buffer outlives this call, because readyRead can come many times; it is freed with
        // its socket.
        auto *received = new QByteArray;
        connect(socket, &QObject::destroyed, [received] { delete received; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            if (received->contains("\r\n\r\n"))
                return;  // answered already
            *received += socket->readAll();
            // A head can arrive in several pieces, so the search covers all bytes gathered so far.
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = received->left(end);
            requests.append(head);
            // "GET /a HTTP/1.1" splits into three parts, and the path is the middle one.
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            const QString path = requestLine.size() == 3 ? QString::fromLatin1(requestLine[1]) : QString();
            const Answer answer = answers_.value(path, Status(404));
            if (answer.silent)
                return;
            if (answer.trickleMs <= 0) {
                socket->write(answer.bytes);
                socket->disconnectFromHost();
                ++answered;
                return;
            }
            auto *trickle = new QTimer(socket);
            // Three bytes take four ticks: one byte on each of the first three, the close and the
            // count on the fourth.
            connect(trickle, &QTimer::timeout, socket,
                    [this, socket, trickle, bytes = answer.bytes, sent = qsizetype(0)]() mutable {
                        if (sent < bytes.size()) {
                            socket->write(bytes.mid(sent++, 1));
                            return;
                        }
                        trickle->stop();
                        socket->disconnectFromHost();
                        ++answered;
                    });
            trickle->start(answer.trickleMs);
        });
    }
}

quint16 RefusingPort()
{
    QTcpServer probe;
    // Listening makes the system name a free port; closing gives it up again.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace kwaro::testsupport
