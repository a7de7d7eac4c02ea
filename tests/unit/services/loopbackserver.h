// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 and a port the system picks, running in the test's
// own event loop: it records what it received and answers with whatever raw bytes the
// test's handler returns, then closes the connection (so that faults the stand-in
// service cannot produce — truncated or oversized answers, bare closes — are testable).

#include "services/soap.h"

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

struct LoopbackRequest
{
    QByteArray method;
    QByteArray path; ///< request target, query included
    QHash<QByteArray, QByteArray> headers; ///< names in lower case
    QByteArray body;
};

class LoopbackServer : public QTcpServer
{
public:
    /// Raw bytes to send; empty: close the connection without any answer; Hold: keep it
    /// open without answering.
    using Handler = std::function<QByteArray(const LoopbackRequest &)>;

    explicit LoopbackServer(Handler handler = {}) : m_handler(std::move(handler))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                serve(s);
        });
    }

    static inline const QByteArray Hold = QByteArrayLiteral("\x01hold");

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
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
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
            requests.append(req);
            const QByteArray answer = m_handler ? m_handler(req) : QByteArray();
            if (answer == Hold)
                return;
            if (!answer.isEmpty())
                socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    Handler m_handler;
};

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
