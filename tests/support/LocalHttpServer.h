#pragma once
// A web server on 127.0.0.1 for one test: each path answers as the test
// says, byte for byte (a status, a body, a redirect, silence, a trickle),
// and every request's head is kept for the test to read. Started and ended
// with the test's object; nothing it serves leaves this machine.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;

namespace kwaro::testsupport {

class LocalHttpServer : public QObject
{
public:
    struct Answer {
        QByteArray bytes;     // what is sent back, head and body
        bool silent = false;  // reads the request and never answers
        int trickleMs = 0;    // sends one byte every so many ms
    };

    // A 200 answer with BODY and its length.
    static Answer Ok(const QByteArray &body);
    // An answer of STATUS with a small body.
    static Answer Status(int status);
    // A 302 to LOCATION.
    static Answer Redirect(const QUrl &location);
    // A 200 answer of chunks that never says its length, BYTES long in all.
    static Answer Unsized(qint64 bytes);

    LocalHttpServer();

    // The address of PATH on this server.
    QUrl url(const QString &path) const;
    void answer(const QString &path, const Answer &answer);

    // The head of each request received, in order; the answers sent whole.
    QList<QByteArray> requests;
    int answered = 0;

private:
    void onConnection();

    QTcpServer *server_;  // Qt Network stays out of the tests' own headers
    QHash<QString, Answer> answers_;
};

// A port of 127.0.0.1 where nothing listens.
quint16 RefusingPort();

}  // namespace kwaro::testsupport
