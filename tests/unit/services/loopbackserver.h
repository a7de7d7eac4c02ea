// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 and a port the system picks, running in the test's
// own event loop: it records what it received and answers with whatever raw bytes the
// test's handler returns, then closes the connection (so that faults the stand-in
// service cannot produce — truncated or oversized answers, bare closes — are testable).
// TlsLoopbackServer does the same over TLS.

#include "services/soap.h"

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <utility>

struct LoopbackRequest
{
    QByteArray method;
    QByteArray path; ///< request target, query included
    QHash<QByteArray, QByteArray> headers; ///< names in lower case
    QByteArray body;
};

/// Raw bytes to send; empty: close the connection without any answer; Hold: keep it open
/// without answering.
using LoopbackHandler = std::function<QByteArray(const LoopbackRequest &)>;
inline const QByteArray LoopbackHold = QByteArrayLiteral("\x01hold");

/// Reads one request at a time from `socket` into `requests` and writes the handler's answer.
/// A held connection goes into `held`.
inline void serveLoopback(QTcpSocket *socket, QList<LoopbackRequest> *requests, const LoopbackHandler *handler,
                          QList<QPointer<QTcpSocket>> *held = nullptr)
{
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, requests, handler, held] {
        *buffer += socket->readAll();
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        LoopbackRequest req;
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        req.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = req.headers.value("content-length").toLongLong();
        if (buffer->size() < headerEnd + 4 + length)
            return;
        req.body = buffer->mid(headerEnd + 4, length);
        buffer->clear();
        requests->append(req);
        const QByteArray answer = *handler ? (*handler)(req) : QByteArray();
        if (answer == LoopbackHold) {
            if (held)
                held->append(socket);
            return;
        }
        if (!answer.isEmpty())
            socket->write(answer);
        socket->disconnectFromHost();
    });
}

class LoopbackServer : public QTcpServer
{
public:
    using Handler = LoopbackHandler;

    explicit LoopbackServer(Handler handler = {}) : m_handler(std::move(handler))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                serveLoopback(s, &requests, &m_handler, &m_held);
        });
    }

    static inline const QByteArray Hold = LoopbackHold;

    /// Answers the connections held so far (late answers).
    void answerHeld(const QByteArray &answer)
    {
        for (const QPointer<QTcpSocket> &s : std::exchange(m_held, {})) {
            if (s) {
                s->write(answer);
                s->disconnectFromHost();
            }
        }
    }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    [[nodiscard]] QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }
    [[nodiscard]] QString url(const QByteArray &path) const { return QString::fromLatin1(base() + path); }
    QList<LoopbackRequest> requests;

    [[nodiscard]] int count(const QByteArray &method, const QByteArray &path) const
    {
        int n = 0;
        for (const LoopbackRequest &r : requests)
            n += r.method == method && r.path == path;
        return n;
    }

    static QByteArray response(int status, const QByteArray &contentType, const QByteArray &body,
                               bool withLength = true)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n";
        if (!contentType.isEmpty())
            out += "Content-Type: " + contentType + "\r\n";
        if (withLength)
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        return out + "\r\n" + body;
    }

private:
    Handler m_handler;
    QList<QPointer<QTcpSocket>> m_held;
};

#ifdef ZELTO_TEST_DATA_DIR
/// The same over TLS with the test certificate of 127.0.0.1 (tests/unit/data/loopback-tls.pem,
/// which a session trusts through setExtraCaCertificates(tlsFile())).
class TlsLoopbackServer : public QSslServer
{
public:
    using Handler = LoopbackHandler;

    static QString tlsFile() { return QStringLiteral(ZELTO_TEST_DATA_DIR "/loopback-tls.pem"); }

    explicit TlsLoopbackServer(Handler handler = {}) : m_handler(std::move(handler))
    {
        QFile f(tlsFile());
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing %s", qPrintable(tlsFile()));
        const QByteArray pem = f.readAll();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromData(pem, QSsl::Pem));
        tls.setPrivateKey(QSslKey(pem, QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(tls);
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                serveLoopback(s, &requests, &m_handler);
        });
    }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    [[nodiscard]] QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(serverPort()); }
    [[nodiscard]] QString url(const QByteArray &path) const { return QString::fromLatin1(base() + path); }
    QList<LoopbackRequest> requests;

private:
    Handler m_handler;
};
#endif

/// What a call ended with, collected from its signals.
struct CallOutcome
{
    bool done = false;
    bool ok = false;
    QString result;
    SoapFault fault;

    static std::shared_ptr<CallOutcome> watch(SoapCall *call)
    {
        auto o = std::make_shared<CallOutcome>();
        QObject::connect(call, &SoapCall::finished, [o](const QString &r) {
            o->done = true;
            o->ok = true;
            o->result = r;
        });
        QObject::connect(call, &SoapCall::failed, [o](const SoapFault &f) {
            o->done = true;
            o->fault = f;
        });
        return o;
    }
};
