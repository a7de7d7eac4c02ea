// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "requestlog.h"
#include "store.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

class QTcpServer;
class QTcpSocket;
class HttpFront;

// One scheme's HTTP server; QtHttpServer parses the requests, HttpFront answers them.
class Endpoint : public QAbstractHttpServer
{
public:
    Endpoint(HttpFront *front, bool tls, bool controlOnly = false)
        : m_front(front), m_tls(tls), m_controlOnly(controlOnly) { }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

private:
    HttpFront *m_front;
    bool m_tls;
    bool m_controlOnly;
};

class HttpFront : public QObject
{
    Q_OBJECT
public:
    HttpFront(Store *store, RequestLog *log, QObject *parent = nullptr);

    // Listens on 127.0.0.1 and 127.0.0.2 with one port per scheme; 0 lets the system pick.
    bool listen(quint16 httpPort, quint16 httpsPort, const QSslConfiguration &tls, QString *error);
    [[nodiscard]] quint16 httpPort() const { return m_httpPort; }
    [[nodiscard]] quint16 httpsPort() const { return m_httpsPort; }
    void setQuiet(bool quiet) { m_quiet = quiet; }
    void drawPictures();
    // A port of its own on 127.0.0.1 for the control path only; it stays up while the
    // service's ports are closed. 0 lets the system pick.
    bool listenControl(quint16 port, QString *error);
    [[nodiscard]] quint16 controlPort() const { return m_controlPort; }
    // Closes the four service sockets and every connection made through them (clients
    // then find a port where nothing listens), or listens again on the same ports.
    bool setServiceListening(bool on, QString *error);
    [[nodiscard]] bool isServiceListening() const { return m_serviceListening; }
    /// The PNG of a product picture (file name as in the path), drawn on first use.
    [[nodiscard]] QByteArray picture(const QString &file);

    void handle(const QHttpServerRequest &request, QTcpSocket *socket, bool tls, bool controlOnly = false);

private:
    struct Rule
    {
        QString operation;
        QString host;
        QString on; // "call", "wsdl" or "any"
        QString mode;
        int count = 1;
        int ms = 0;
        bool apply = false; // fail: carry the call out first, then fail its answer
    };
    struct Reply
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        bool close = false;
    };

    Reply control(const QHttpServerRequest &request, const QString &path, QJsonObject &entry, bool controlPort);
    Reply soapCall(const QString &host, const QString &scheme, const QByteArray &body,
                   const QString &path, QJsonObject &entry, int &delay);
    Reply injected(const QString &mode, const QString &operation, const QString &document);
    [[nodiscard]] bool takeRule(QList<Rule> &rules, const QString &operation, const QString &host,
                                const QString &kind, Rule *taken);
    void send(QTcpSocket *socket, const Reply &reply, int delayMs);

    struct Listener
    {
        QTcpServer *server = nullptr;
        QHostAddress address;
        quint16 port = 0;
    };

    Store *m_store;
    RequestLog *m_log;
    Endpoint *m_http = nullptr;
    Endpoint *m_https = nullptr;
    Endpoint *m_control = nullptr;
    quint16 m_httpPort = 0;
    quint16 m_httpsPort = 0;
    quint16 m_controlPort = 0;
    QList<Listener> m_listeners;
    QList<QPointer<QTcpSocket>> m_serviceSockets;
    bool m_serviceListening = true;
    bool m_quiet = false;
    QList<Rule> m_failures;
    QList<Rule> m_delays;
    QHash<QString, QString> m_pictureColours; // file name -> colour, for every product
    QHash<QString, QByteArray> m_pictures;     // the ones drawn so far
};
