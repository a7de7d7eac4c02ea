// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

/// A minimal HTTP/1.1 listener on loopback (a port the system picks) that records each
/// request's method and target and answers every one with the same empty response.
class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    // Holds what the tests inspect of a request; headers and body are not kept.
    struct Request
    {
        QByteArray method;
        QUrl target;
    };

    // Connecting here, before start(), means no connection can arrive without accept() being
    // called.
    explicit LoopbackHttpServer(QObject *parent = nullptr)
        : QTcpServer(parent)
    {
        connect(this, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    }

    // Must succeed before url() is used, because port 0 lets the system choose and serverPort() is
    // only known once listening.
    bool start() { return listen(QHostAddress::LocalHost, 0); }
    [[nodiscard]] QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
    // Give the line without its line break, since serve() appends it; replies already written keep
    // the old one.
    void setStatusLine(const QByteArray &line) { m_statusLine = line; }

    QList<Request> requests;

Q_SIGNALS:
    void requestReceived();

private:
    void accept()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    }

    // A request head may arrive over several reads, so bytes collect per socket until the blank
    // line that ends it. "GET /a?x=1 HTTP/1.1" then splits into method, target and version.
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        int end;
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            if (requestLine.size() >= 2)
                requests.append({requestLine.at(0),
                                 QUrl::fromEncoded(requestLine.at(1), QUrl::StrictMode)});
            socket->write(m_statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            // Emitted after the append, so a slot already finds a well-formed request in the list.
            Q_EMIT requestReceived();
        }
    }

    QByteArray m_statusLine = "HTTP/1.1 204 No Content";
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
