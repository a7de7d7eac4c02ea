// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "httpfront.h"

#include "clock.h"
#include "pictures.h"
#include "soap.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>

namespace {

// Answers HTTP and HTTPS requests on two loopback addresses that stand for two hosts, plus a
// separate control port. An Endpoint passes each request to handle, which picks a branch by path,
// fills a Reply and a log entry, and hands the reply to send. SOAP calls go through soapCall to
// the store, unless a failure rule replaces the answer. Control requests add those rules, pin the
// clock, reset the state or close the service's ports. The rule lists are shared by all requests,
// so a rule is used up by whichever matching request comes first.
constexpr qsizetype kMaxRequestBody = 2 * 1024 * 1024;

const QHostAddress kCanadianHost(QStringLiteral("127.0.0.1"));
const QHostAddress kUsHost(QStringLiteral("127.0.0.2"));

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Value of the first header with that name in any letter case; empty when there is none.
QByteArray header(const QHttpServerRequest &request, const char *name)
{
    for (const auto &h : request.headers()) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("OTHER");
    }
}

// An empty host or "any" matches both hosts; otherwise the rule must hold exactly "ca" or "us" to
// match.
bool hostMatches(const QString &ruleHost, const QString &host)
{
    return ruleHost.isEmpty() || ruleHost == QLatin1String("any") || ruleHost == host;
}

} // namespace

// Adds the endpoint's own flags, since the request itself does not say whether it came over TLS or
// through the control port. Returning true tells the Qt server that the request is dealt with,
// even when the reply is still waiting on a timer.
bool Endpoint::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    m_front->handle(request, socket, m_tls, m_controlOnly);
    return true;
}

HttpFront::HttpFront(Store *store, RequestLog *log, QObject *parent)
    : QObject(parent), m_store(store), m_log(log)
{
}

// Opens the HTTP pair first and tries HTTPS only when that worked. The port members are set only
// for a pair that opened. With port 0 a failed attempt may leave text in error although a later
// one succeeds, so error counts only when the result is false.
bool HttpFront::listen(quint16 httpPort, quint16 httpsPort, const QSslConfiguration &tls, QString *error)
{
    m_http = new Endpoint(this, false);
    m_https = new Endpoint(this, true);
    m_http->setParent(this);
    m_https->setParent(this);

    // Both hosts share one port per scheme, because the client has one port setting for both.
    auto listenPair = [&](quint16 requested, bool secure, Endpoint *endpoint, quint16 *actual) {
        // Port 0 lets the system choose a port on the first address, and that port may be taken on
        // the second; a new attempt then gets another choice. A fixed port would fail the same way
        // again, so it gets one attempt.
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto make = [&]() -> QTcpServer * {
                if (!secure)
                    return new QTcpServer;
                auto *s = new QSslServer;
                s->setSslConfiguration(tls);
                s->setHandshakeTimeout(10000);
                return s;
            };
            QTcpServer *a = make();
            if (!a->listen(kCanadianHost, requested)) {
                *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(requested).arg(a->errorString());
                delete a;
                if (requested != 0)
                    return false;
                continue;
            }
            // The port really opened, which differs from requested when that is 0; the second
            // address must use the same one.
            const quint16 port = a->serverPort();
            QTcpServer *b = make();
            if (!b->listen(kUsHost, port)) {
                *error = QStringLiteral("cannot listen on 127.0.0.2:%1: %2").arg(port).arg(b->errorString());
                delete a;
                delete b;
                if (requested != 0)
                    return false;
                continue;
            }
            // bind needs a server that already listens and makes the endpoint its parent. Up to
            // here the servers have no owner, which is why the failure paths above delete them by
            // hand.
            endpoint->bind(a);
            endpoint->bind(b);
            // Address and port are kept because a closed server forgets them, and
            // setServiceListening must reopen the same port even if the system chose it.
            m_listeners.append({a, kCanadianHost, port});
            m_listeners.append({b, kUsHost, port});
            *actual = port;
            return true;
        }
        return false;
    };
    return listenPair(httpPort, false, m_http, &m_httpPort) && listenPair(httpsPort, true, m_https, &m_httpsPort);
}

bool HttpFront::listenControl(quint16 port, QString *error)
{
    m_control = new Endpoint(this, false, true);
    m_control->setParent(this);
    auto *server = new QTcpServer;
    if (!server->listen(kCanadianHost, port)) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server->errorString());
        delete server;
        return false;
    }
    m_control->bind(server);
    m_controlPort = server->serverPort();
    return true;
}

// Closes or reopens the service's ports; asking for the present state does nothing and succeeds.
// If reopening fails part way, m_serviceListening stays false, so the next call tries again and
// skips the servers that already listen.
bool HttpFront::setServiceListening(bool on, QString *error)
{
    if (on == m_serviceListening)
        return true;
    if (!on) {
        for (const Listener &l : std::as_const(m_listeners)) {
            // close only stops new connections; those already accepted live on until aborted
            // below.
            l.server->close();
            // Kept-alive connections would still reach the service: they go too.
            const auto sockets = l.server->findChildren<QTcpSocket *>();
            for (QTcpSocket *socket : sockets)
                socket->abort();
        }
        // Sockets noted by handle, for those no longer found among the server's children. The
        // pointers turn null when a socket is destroyed, so a dead one is skipped.
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_serviceSockets)) {
            if (socket)
                socket->abort();
        }
        m_serviceSockets.clear();
        m_serviceListening = false;
        return true;
    }
    for (const Listener &l : std::as_const(m_listeners)) {
        if (!l.server->isListening() && !l.server->listen(l.address, l.port)) {
            *error = QStringLiteral("cannot listen on %1:%2 again: %3")
                             .arg(l.address.toString())
                             .arg(l.port)
                             .arg(l.server->errorString());
            return false;
        }
    }
    m_serviceListening = true;
    return true;
}

// Copies the store's picture list and drops what was drawn from the previous one. It must run
// again when the store's pictures change, because handle answers 404 for a file that is not in
// this copy.
void HttpFront::drawPictures()
{
    // Drawn when first asked for: a catalogue of a few hundred products would otherwise
    // hold up every start of the service.
    m_pictures.clear();
    m_pictureColours.clear();
    const auto pics = m_store->pictures();
    for (auto it = pics.cbegin(); it != pics.cend(); ++it)
        m_pictureColours.insert(it.key(), it.value());
}

// Draws a file on its first request and keeps the result for later ones. An unknown name would be
// drawn from a default value and kept too, so handle checks m_pictureColours first.
QByteArray HttpFront::picture(const QString &file)
{
    auto drawn = m_pictures.constFind(file);
    if (drawn == m_pictures.cend())
        drawn = m_pictures.insert(file, drawPicture(file, m_pictureColours.value(file)));
    return *drawn;
}

// Writes the reply now or after delayMs. The reply is captured by value because handle's own copy
// is gone when the timer fires. The timer is tied to the socket, so a client that hangs up during
// the delay cancels the write.
void HttpFront::send(QTcpSocket *socket, const Reply &reply, int delayMs)
{
    QPointer<QTcpSocket> guard(socket);
    auto write = [guard, reply]() {
        if (!guard)
            return;
        if (reply.close) {
            // Whatever was prepared (possibly nothing) goes out, then the connection is reset.
            if (!reply.body.isEmpty()) {
                // abort discards whatever is still buffered, so the bytes must be flushed first.
                guard->write(reply.body);
                guard->flush();
            }
            guard->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        // The connection stays open after a normal reply, so the client needs the length to know
        // where the body ends.
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Server: zelto-service\r\n\r\n";
        out += reply.body;
        guard->write(out);
        guard->flush();
    };
    // The 6.4 responder cannot outlive the request handler, so replies go straight to the socket.
    if (delayMs > 0)
        QTimer::singleShot(delayMs, socket, write);
    else
        write();
}

// Finds the first rule in the order added that fits the operation, host and kind, and uses up one
// of its count. At most one rule is taken per call; later matches wait their turn. With count 2
// the first match leaves 1 and the second reaches 0 and removes the rule. taken is a copy made
// before that removal, and stays untouched when the result is false.
bool HttpFront::takeRule(QList<Rule> &rules, const QString &operation, const QString &host, const QString &kind,
                         Rule *taken)
{
    for (int i = 0; i < rules.size(); ++i) {
        Rule &r = rules[i];
        const bool opMatches = r.operation == operation || r.operation == QLatin1String("*")
                || r.operation == QLatin1String("any");
        const bool kindMatches = r.on == QLatin1String("any") || r.on == kind;
        if (!opMatches || !kindMatches || !hostMatches(r.host, host))
            continue;
        *taken = r;
        // A negative count keeps the rule until a reset.
        if (r.count >= 0 && --r.count <= 0)
            rules.removeAt(i);
        return true;
    }
    return false;
}

// Builds the broken answer for a failure mode. A mode not named here ends in the last branch as a
// SOAP fault, so a new mode needs a branch here as well as an entry in control's list.
HttpFront::Reply HttpFront::injected(const QString &mode, const QString &operation, const QString &document)
{
    Reply r;
    if (mode == QLatin1String("http500")) {
        r.status = 500;
        r.contentType = "text/plain; charset=utf-8";
        r.body = "Internal Server Error\n";
    } else if (mode == QLatin1String("close")) {
        // A connection that dies before any answer byte is silently re-sent by common HTTP
        // stacks (QNetworkAccessManager does so twice); a cut after the status line is not.
        r.close = true;
        // The header promises 4096 bytes but far fewer follow, so the client sees a body cut short
        // rather than a complete answer.
        r.body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: 4096\r\n\r\n"
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope";
    } else if (mode == QLatin1String("reset")) {
        // With an empty body send writes nothing at all and only aborts.
        r.close = true;
    } else if (mode == QLatin1String("garbage")) {
        r.contentType = "text/html; charset=utf-8";
        r.body = "<!DOCTYPE html><html><head><title>Service unavailable</title></head>"
                 "<body><h1>We'll be right back</h1><p>The ZELTO web site is being updated.</p></body></html>";
    } else if (mode == QLatin1String("malformed")) {
        // A complete envelope is built and then halved, so it begins like a real answer but its
        // elements are never closed.
        const QByteArray full = soap::response(operation, QStringLiteral("<Result><Item>value</Item></Result>"));
        r.contentType = "text/xml; charset=utf-8";
        r.body = full.left(full.size() / 2);
    } else if (mode == QLatin1String("badresult")) {
        // A sound envelope around a result document cut in half: the real one when the call
        // was carried out and answers with a document, else a stand-in.
        QString doc = document.trimmed();
        // An empty document, as when the call was not carried out, or plain text would not be
        // broken XML after halving.
        if (!doc.startsWith(QLatin1Char('<')))
            doc = QStringLiteral("<Result><Item>value</Item><Item>other</Item></Result>");
        r.contentType = "text/xml; charset=utf-8";
        r.body = soap::response(operation, doc.left(doc.size() / 2));
    } else if (mode == QLatin1String("notsoap")) {
        r.contentType = "text/xml; charset=utf-8";
        // Well-formed XML whose root is not an envelope, so it gets past an XML parser and fails
        // only at the SOAP level.
        r.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><status><code>200</code><text>OK</text></status>";
    } else {
        // SOAP 1.1 over HTTP sends faults with status 500.
        r.status = 500;
        r.contentType = "text/xml; charset=utf-8";
        r.body = soap::fault(QStringLiteral("soapenv:Server"), QStringLiteral("Injected fault: the service is unavailable."));
    }
    return r;
}

// Handles one request from start to end. The branches only fill reply, entry and delay; logging
// and sending happen once at the bottom, so a branch must not write to the socket itself.
void HttpFront::handle(const QHttpServerRequest &request, QTcpSocket *socket, bool tls, bool controlOnly)
{
    QElapsedTimer handling;
    handling.start();
    if (!controlOnly) {
        // Drops sockets destroyed since the last request, so the list does not grow with every
        // connection. Control-port sockets are not added: otherwise the request that closes the
        // service would abort its own connection before it is answered.
        m_serviceSockets.removeAll(nullptr);
        if (!m_serviceSockets.contains(socket))
            m_serviceSockets.append(socket);
    }
    // The tolerant comparison also accepts the IPv4 address in its IPv6-mapped form.
    const QString host = socket->localAddress().isEqual(kUsHost, QHostAddress::TolerantConversion)
            ? QStringLiteral("us")
            : QStringLiteral("ca");
    const QString scheme = tls ? QStringLiteral("https") : QStringLiteral("http");
    const QUrl url = request.url();
    const QString path = url.path();
    const QString query = url.query();
    const QString method = methodName(request.method());

    QJsonObject entry{{QStringLiteral("time"), Clock::now().toString(Qt::ISODateWithMs)},
                      {QStringLiteral("host"), host},
                      {QStringLiteral("scheme"), scheme},
                      {QStringLiteral("method"), method},
                      {QStringLiteral("path"), query.isEmpty() ? path : path + QLatin1Char('?') + query}};
    Reply reply;
    int delay = 0;

    auto notFound = [&reply]() {
        reply.status = 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "Not Found\n";
    };

    // The order of the tests matters: the control port serves nothing but control paths, and the
    // size limit comes before any branch that parses the body. A body of exactly kMaxRequestBody
    // bytes still passes.
    if (controlOnly && !path.startsWith(QLatin1String("/_control/"))) {
        notFound();
    } else if (request.body().size() > kMaxRequestBody) {
        reply.status = 413;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "Request too large\n";
    } else if (path.startsWith(QLatin1String("/_control/"))) {
        entry.insert(QStringLiteral("operation"), QStringLiteral("control"));
        if (host == QLatin1String("ca") && !tls)
            reply = control(request, path, entry, controlOnly);
        else
            notFound();
    } else if (path.startsWith(QLatin1String("/images/"))) {
        entry.insert(QStringLiteral("operation"), QStringLiteral("image"));
        // Skips the 8 characters of "/images/", so "/images/a.png" gives "a.png". The name is only
        // looked up in the picture list and never used as a path on disk.
        const QString file = path.mid(8);
        if (request.method() == QHttpServerRequest::Method::Get && m_pictureColours.contains(file)) {
            reply.contentType = "image/png";
            reply.body = picture(file);
        } else {
            notFound();
        }
    } else if (path == QLatin1String("/ForgotPassword.cfm")) {
        entry.insert(QStringLiteral("operation"), QStringLiteral("page"));
        reply.contentType = "text/html; charset=utf-8";
        reply.body = m_store->forgotPasswordPage().toUtf8();
    } else if (const soap::Service *service = soap::serviceForPath(path);
               service && (tls || !service->httpsOnly)) {
        // Accepts "?wsdl" in any letter case when it is the whole query, or a lower-case wsdl item
        // among others, as in "?wsdl&x=1". An https-only service asked for over plain HTTP does
        // not get here and ends as 404.
        const bool wantsWsdl = query.compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0
                || QUrlQuery(url).hasQueryItem(QStringLiteral("wsdl"));
        if (request.method() == QHttpServerRequest::Method::Get && wantsWsdl) {
            entry.insert(QStringLiteral("operation"), QStringLiteral("wsdl"));
            entry.insert(QStringLiteral("service"), service->operation);
            Rule rule;
            // Delays and failures are separate lists, so one request can use up a rule from each
            // and get a late, broken answer.
            if (takeRule(m_delays, service->operation, host, QStringLiteral("wsdl"), &rule)) {
                delay = rule.ms;
                entry.insert(QStringLiteral("delayMs"), delay);
            }
            if (takeRule(m_failures, service->operation, host, QStringLiteral("wsdl"), &rule)) {
                entry.insert(QStringLiteral("injected"), rule.mode);
                reply = injected(rule.mode, service->operation, QString());
            } else {
                // The description gives the service address under the name the client used, so its
                // calls come back the same way. Only a plain host name or IPv4 address with an
                // optional port is taken over; anything else, including a missing header, is
                // replaced by the socket's own address and port.
                QString authority = QString::fromLatin1(header(request, "Host"));
                static const QRegularExpression sane(QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$"));
                if (!sane.match(authority).hasMatch())
                    authority = socket->localAddress().toString() + QLatin1Char(':')
                            + QString::number(socket->localPort());
                reply.contentType = "text/xml; charset=utf-8";
                reply.body = soap::wsdl(*service, scheme + QLatin1String("://") + authority + path);
            }
        } else if (request.method() == QHttpServerRequest::Method::Post) {
            // The header is only logged; the operation is found from the path and the body.
            entry.insert(QStringLiteral("soapAction"), QString::fromUtf8(header(request, "SOAPAction")));
            reply = soapCall(host, scheme, request.body(), path, entry, delay);
        } else if (request.method() == QHttpServerRequest::Method::Get) {
            entry.insert(QStringLiteral("operation"), QStringLiteral("page"));
            reply.contentType = "text/html; charset=utf-8";
            reply.body = QStringLiteral("<!DOCTYPE html><html><body><p>ZELTO web service %1. "
                                        "The description is at <a href=\"%2?wsdl\">%2?wsdl</a>.</p></body></html>")
                                 .arg(service->operation, path)
                                 .toUtf8();
        } else {
            reply.status = 405;
            reply.contentType = "text/plain; charset=utf-8";
            reply.body = "Method Not Allowed\n";
        }
    } else {
        notFound();
    }

    // 0 marks a connection that was cut, where the client got no complete answer.
    entry.insert(QStringLiteral("status"), reply.close ? 0 : reply.status);
    // The service's own time for this request (a delay asked for is apart: delayMs), so
    // that a client's timing can leave it out.
    entry.insert(QStringLiteral("handledUs"), handling.nsecsElapsed() / 1000);
    // Reading the log is not logged, or each look would add a line to what it reads. Other entries
    // are handed to the log before the reply goes out.
    if (!path.startsWith(QLatin1String("/_control/log")))
        m_log->write(entry);
    if (!m_quiet) {
        std::fprintf(stderr, "zelto-service: %s %s %s://%s %d\n", qPrintable(host), qPrintable(method),
                     qPrintable(scheme), qPrintable(entry.value(QStringLiteral("path")).toString()),
                     reply.close ? 0 : reply.status);
    }
    send(socket, reply, delay);
}

// Checks the call, applies the rules and then asks the store. Rules are taken only after the
// checks, so a call that is refused does not use up a rule's count. delay is handed back for send,
// and entry gains what the log should show.
HttpFront::Reply HttpFront::soapCall(const QString &host, const QString &scheme, const QByteArray &body,
                                     const QString &path, QJsonObject &entry, int &delay)
{
    Q_UNUSED(scheme);
    Reply reply;
    reply.contentType = "text/xml; charset=utf-8";
    // Not null here, because handle has already found a service for the same path.
    const soap::Service *service = soap::serviceForPath(path);
    const soap::Request req = soap::parseRequest(body);
    entry.insert(QStringLiteral("operation"), req.operation.isEmpty() ? QStringLiteral("?") : req.operation);
    if (!req.ok) {
        reply.status = 500;
        reply.body = soap::fault(QStringLiteral("soapenv:Client"), req.error);
        entry.insert(QStringLiteral("error"), req.error);
        return reply;
    }
    // The arguments go into the log only through RequestLog::masked, and before the checks below,
    // so refused calls show theirs as well.
    entry.insert(QStringLiteral("args"),
                 QJsonArray::fromStringList(RequestLog::masked(req.operation, req.arguments, m_store->produce(),
                                                               m_store->grocery())));
    // Each path offers a single operation; a body naming another one is refused even if a
    // different path has it.
    if (req.operation != service->operation) {
        reply.status = 500;
        reply.body = soap::fault(QStringLiteral("soapenv:Client"),
                                 QStringLiteral("No such operation '%1' in service %2.").arg(req.operation, path));
        return reply;
    }
    // Arguments are positional, so a missing or extra one would shift the meaning of the rest.
    if (req.arguments.size() != service->parameters.size()) {
        reply.status = 500;
        reply.body = soap::fault(QStringLiteral("soapenv:Client"),
                                 QStringLiteral("Operation %1 takes %2 arguments, %3 were given.")
                                         .arg(req.operation)
                                         .arg(service->parameters.size())
                                         .arg(req.arguments.size()));
        return reply;
    }
    Rule rule;
    if (takeRule(m_delays, req.operation, host, QStringLiteral("call"), &rule)) {
        delay = rule.ms;
        entry.insert(QStringLiteral("delayMs"), delay);
    }
    if (takeRule(m_failures, req.operation, host, QStringLiteral("call"), &rule)) {
        entry.insert(QStringLiteral("injected"), rule.mode);
        // Stays empty unless the rule asks for the call to be carried out; of the modes only
        // "badresult" uses it.
        QString document;
        if (rule.apply) {
            // The service did the work; only its answer is lost.
            document = m_store->call(host, req.operation, req.arguments).document;
            entry.insert(QStringLiteral("applied"), true);
        }
        return injected(rule.mode, req.operation, document);
    }
    const Store::Result result = m_store->call(host, req.operation, req.arguments);
    if (result.fault) {
        reply.status = 500;
        reply.body = soap::fault(result.faultCode, result.faultString);
        entry.insert(QStringLiteral("fault"), result.faultString);
        return reply;
    }
    reply.body = soap::response(req.operation, result.document);
    return reply;
}

// Runs one control command, named by the path after "/_control/". Commands that change something
// need POST; any other method reaches only state, orders and log, or ends in 404.
HttpFront::Reply HttpFront::control(const QHttpServerRequest &request, const QString &path, QJsonObject &entry,
                                   bool controlPort)
{
    Reply reply;
    reply.contentType = "application/json";
    auto answer = [&reply](int status, const QJsonObject &o) {
        reply.status = status;
        reply.body = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    };
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    QJsonParseError perr{};
    // An empty body also sets a parse error, but the test below lets it through, so "reset" needs
    // no body and the others fall back to their defaults.
    const QJsonObject body = QJsonDocument::fromJson(request.body(), &perr).object();
    const QString name = path.mid(10);
    entry.insert(QStringLiteral("control"), name);
    if (post && !request.body().trimmed().isEmpty() && perr.error != QJsonParseError::NoError) {
        answer(400, {{QStringLiteral("error"), perr.errorString()}});
        return reply;
    }

    if (post && (name == QLatin1String("fail") || name == QLatin1String("delay"))) {
        // Fields left out make the widest simple rule: every operation, both hosts, calls only,
        // once, answered with a SOAP fault or delayed by 0 ms.
        Rule r;
        r.operation = body.value(QStringLiteral("operation")).toString(QStringLiteral("*"));
        r.host = body.value(QStringLiteral("host")).toString(QStringLiteral("any"));
        r.on = body.value(QStringLiteral("on")).toString(QStringLiteral("call"));
        r.count = body.value(QStringLiteral("count")).toInt(1);
        // takeRule would remove a rule of count 0 at its first match anyway, so 0 means once.
        // Negative counts are kept and last until a reset.
        if (r.count == 0)
            r.count = 1;
        r.mode = body.value(QStringLiteral("mode")).toString(QStringLiteral("soapfault"));
        r.ms = body.value(QStringLiteral("ms")).toInt(0);
        r.apply = body.value(QStringLiteral("apply")).toBool(false);
        static const QStringList modes = {QStringLiteral("soapfault"), QStringLiteral("http500"), QStringLiteral("close"),
                                          QStringLiteral("reset"), QStringLiteral("garbage"), QStringLiteral("malformed"), QStringLiteral("notsoap"),
                                          QStringLiteral("badresult")};
        // Delay rules use only ms, so their mode is not checked. For failures an unknown mode
        // would otherwise quietly act as "soapfault".
        if (name == QLatin1String("fail") && !modes.contains(r.mode)) {
            answer(400, {{QStringLiteral("error"), QStringLiteral("unknown mode %1").arg(r.mode)}});
            return reply;
        }
        if (!QStringList{QStringLiteral("call"), QStringLiteral("wsdl"), QStringLiteral("any")}.contains(r.on)) {
            answer(400, {{QStringLiteral("error"), QStringLiteral("'on' must be call, wsdl or any")}});
            return reply;
        }
        (name == QLatin1String("fail") ? m_failures : m_delays).append(r);
        answer(200, {{QStringLiteral("ok"), true}});
    } else if (post && name == QLatin1String("version")) {
        m_store->setVersionAnswer(body.value(QStringLiteral("code")).toInt(0),
                                  body.value(QStringLiteral("message")).toString());
        answer(200, {{QStringLiteral("ok"), true}});
    } else if (post && name == QLatin1String("now")) {
        const QDateTime now = QDateTime::fromString(body.value(QStringLiteral("now")).toString(), Qt::ISODateWithMs);
        if (!now.isValid()) {
            answer(400, {{QStringLiteral("error"), QStringLiteral("'now' must be an ISO 8601 date and time")}});
            return reply;
        }
        // The clock runs on from this moment, so the time in the answer may already be slightly
        // later than the one sent.
        Clock::pin(now);
        answer(200, {{QStringLiteral("ok"), true}, {QStringLiteral("now"), Clock::now().toString(Qt::ISODate)}});
    } else if (post && name == QLatin1String("listen")) {
        QString error;
        // Only where it can be undone: the service's own ports are what it closes.
        if (!controlPort) {
            answer(400, {{QStringLiteral("error"), QStringLiteral("listen is taken on the control port only")}});
            return reply;
        }
        // toBool would turn a missing or mistyped value into false and close the service, so a
        // real boolean is required.
        if (!body.value(QStringLiteral("on")).isBool()) {
            answer(400, {{QStringLiteral("error"), QStringLiteral("'on' must be true or false")}});
            return reply;
        }
        if (!setServiceListening(body.value(QStringLiteral("on")).toBool(), &error)) {
            answer(500, {{QStringLiteral("error"), error}});
            return reply;
        }
        answer(200, {{QStringLiteral("ok"), true}, {QStringLiteral("listening"), m_serviceListening}});
    } else if (post && name == QLatin1String("reset")) {
        // Clears the rules, including those with a negative count, and resets the store. A pinned
        // clock, closed ports and the request log are not touched here.
        m_failures.clear();
        m_delays.clear();
        m_store->reset();
        answer(200, {{QStringLiteral("ok"), true}});
    } else if (!post && name == QLatin1String("state")) {
        answer(200, m_store->stateJson());
    } else if (!post && name == QLatin1String("orders")) {
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = m_store->ordersText();
    } else if (!post && name == QLatin1String("log")) {
        // One JSON object per line rather than a JSON array, so a reader can take the entries line
        // by line.
        reply.contentType = "application/x-ndjson";
        reply.body = m_log->contents();
    } else {
        answer(404, {{QStringLiteral("error"), QStringLiteral("no such control")}});
    }
    return reply;
}
