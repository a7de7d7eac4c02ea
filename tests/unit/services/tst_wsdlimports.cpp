// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// WSDL documents whose types (and definitions) live in other documents: the imports are
// fetched over real sockets from an in-test loopback server, merged, and refused when
// they cannot be had safely.

#include "loopbackserver.h"
#include "services/soap.h"
#include "services/wsdl.h"

#include <QFile>
#include <QMap>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using Docs = QMap<QByteArray, QByteArray>; ///< request target -> document (@BASE@: server address)

// Kept apart from the schema text because the dtd row inserts its DOCTYPE at XsdHeader.size(),
// just behind the XML declaration. It must be defined above the schema constants, since
// namespace-scope objects in one source file are initialised from top to bottom.
const QByteArray XsdHeader = "<?xml version='1.0' encoding='UTF-8'?>";

/// A service shaped like a JAX-WS endpoint: an empty schema in the WSDL importing the
/// real one from "?xsd=1" by an absolute address.
const QByteArray JaxWsWsdl =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<definitions xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' xmlns:tns='http://orders.zelto.test/' "
    "xmlns:xsd='http://www.w3.org/2001/XMLSchema' xmlns='http://schemas.xmlsoap.org/wsdl/' "
    "targetNamespace='http://orders.zelto.test/' name='OrderService'>"
    "<types><xsd:schema><xsd:import namespace='http://orders.zelto.test/' "
    "schemaLocation='@BASE@/orders/OrderService?xsd=1'/></xsd:schema></types>"
    "<message name='getOrders'><part name='parameters' element='tns:getOrders'/></message>"
    "<message name='getOrdersResponse'><part name='parameters' element='tns:getOrdersResponse'/></message>"
    "<portType name='Orders'><operation name='getOrders'><input message='tns:getOrders'/>"
    "<output message='tns:getOrdersResponse'/></operation></portType>"
    "<binding name='OrdersPortBinding' type='tns:Orders'>"
    "<soap:binding transport='http://schemas.xmlsoap.org/soap/http' style='document'/>"
    "<operation name='getOrders'><soap:operation soapAction=''/><input><soap:body use='literal'/></input>"
    "<output><soap:body use='literal'/></output></operation></binding>"
    "<service name='OrderService'><port name='OrdersPort' binding='tns:OrdersPortBinding'>"
    "<soap:address location='@BASE@/orders/OrderService'/></port></service>"
    "</definitions>";

// There is no elementFormDefault here, so the local elements produce and location belong to no
// namespace while the global getOrders belongs to the orders one. ordersDeclarations() cuts its
// text out of this constant, from the first "<xs:element" to the closing schema tag, so global
// elements must stay ahead of the types.
const QByteArray JaxWsXsd = XsdHeader
    + "<xs:schema xmlns:tns='http://orders.zelto.test/' xmlns:xs='http://www.w3.org/2001/XMLSchema' version='1.0' "
      "targetNamespace='http://orders.zelto.test/'>"
      "<xs:element name='getOrders' type='tns:getOrders'/>"
      "<xs:element name='getOrdersResponse' type='tns:getOrdersResponse'/>"
      "<xs:complexType name='getOrders'><xs:sequence>"
      "<xs:element name='produce' type='xs:string' minOccurs='0'/><xs:element name='location' type='xs:int'/>"
      "</xs:sequence></xs:complexType>"
      "<xs:complexType name='getOrdersResponse'><xs:sequence>"
      "<xs:element name='return' type='xs:string' minOccurs='0'/></xs:sequence></xs:complexType>"
      "</xs:schema>";

/// A service shaped like a WCF endpoint: the binding and service in the WSDL, the port
/// type and messages in "?wsdl=wsdl0" (wsdl:import), and the types in three schemas
/// imported by relative addresses, one of which imports another back.
const QByteArray WcfWsdl =
    "<?xml version='1.0' encoding='utf-8'?>"
    "<wsdl:definitions name='ContactService' targetNamespace='http://tempuri.org/' "
    "xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
    "xmlns:tns='http://tempuri.org/' xmlns:i0='http://contact.zelto.test/2026'>"
    "<wsdl:import namespace='http://contact.zelto.test/2026' location='Svc.svc?wsdl=wsdl0'/>"
    "<wsdl:types/>"
    "<wsdl:binding name='BasicHttpBinding_IContact' type='i0:IContact'>"
    "<soap:binding transport='http://schemas.xmlsoap.org/soap/http'/>"
    "<wsdl:operation name='GetContactInfo'>"
    "<soap:operation soapAction='http://contact.zelto.test/2026/IContact/GetContactInfo' style='document'/>"
    "<wsdl:input><soap:body use='literal'/></wsdl:input><wsdl:output><soap:body use='literal'/></wsdl:output>"
    "</wsdl:operation></wsdl:binding>"
    "<wsdl:service name='ContactService'><wsdl:port name='BasicHttpBinding_IContact' "
    "binding='tns:BasicHttpBinding_IContact'><soap:address location='@BASE@/svc/Svc.svc'/></wsdl:port>"
    "</wsdl:service></wsdl:definitions>";

// The inline schema declares nothing itself and just pulls in three others. Their locations are
// relative to this document's own address, so from /svc/Svc.svc?wsdl=wsdl0 the first one resolves
// to /svc/Svc.svc?xsd=xsd0. The message parts name elements that are found in that schema.
const QByteArray WcfWsdl0 =
    "<?xml version='1.0' encoding='utf-8'?>"
    "<wsdl:definitions targetNamespace='http://contact.zelto.test/2026' "
    "xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' xmlns:xsd='http://www.w3.org/2001/XMLSchema' "
    "xmlns:tns='http://contact.zelto.test/2026'>"
    "<wsdl:types><xsd:schema targetNamespace='http://contact.zelto.test/2026/Imports'>"
    "<xsd:import schemaLocation='Svc.svc?xsd=xsd0' namespace='http://contact.zelto.test/2026'/>"
    "<xsd:import schemaLocation='Svc.svc?xsd=xsd1' namespace='http://schemas.zelto.test/serialization/'/>"
    "<xsd:import schemaLocation='Svc.svc?xsd=xsd2' namespace='http://schemas.zelto.test/contact.data'/>"
    "</xsd:schema></wsdl:types>"
    "<wsdl:message name='IContact_GetContactInfo_InputMessage'>"
    "<wsdl:part name='parameters' element='tns:GetContactInfo'/></wsdl:message>"
    "<wsdl:message name='IContact_GetContactInfo_OutputMessage'>"
    "<wsdl:part name='parameters' element='tns:GetContactInfoResponse'/></wsdl:message>"
    "<wsdl:portType name='IContact'><wsdl:operation name='GetContactInfo'>"
    "<wsdl:input message='tns:IContact_GetContactInfo_InputMessage'/>"
    "<wsdl:output message='tns:IContact_GetContactInfo_OutputMessage'/>"
    "</wsdl:operation></wsdl:portType></wsdl:definitions>";

// Shows two ways a child gets its namespace: location is local and qualified, so it takes this
// schema's target namespace, while Region is a reference and keeps the namespace of the schema
// that declares it. xsd2 is imported both here and by the wsdl0 document, so it is reachable
// twice.
const QByteArray WcfXsd0 = XsdHeader
    + "<xs:schema elementFormDefault='qualified' targetNamespace='http://contact.zelto.test/2026' "
      "xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:q1='http://schemas.zelto.test/contact.data'>"
      "<xs:import schemaLocation='Svc.svc?xsd=xsd2' namespace='http://schemas.zelto.test/contact.data'/>"
      "<xs:element name='GetContactInfo'><xs:complexType><xs:sequence>"
      "<xs:element minOccurs='0' name='location' type='xs:int'/>"
      "<xs:element minOccurs='0' ref='q1:Region'/>"
      "</xs:sequence></xs:complexType></xs:element>"
      "<xs:element name='GetContactInfoResponse'><xs:complexType><xs:sequence>"
      "<xs:element minOccurs='0' name='GetContactInfoResult' nillable='true' type='xs:string'/>"
      "</xs:sequence></xs:complexType></xs:element>"
      "</xs:schema>";

// The operation uses nothing from this schema. It is here for its import, which gives xsd0 a
// second importer beside wsdl0.
const QByteArray WcfXsd1 = XsdHeader
    + "<xs:schema attributeFormDefault='qualified' elementFormDefault='qualified' "
      "targetNamespace='http://schemas.zelto.test/serialization/' xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
      "<xs:import schemaLocation='Svc.svc?xsd=xsd0' namespace='http://contact.zelto.test/2026'/>"
      "<xs:element name='anyType' nillable='true' type='xs:anyType'/>"
      "</xs:schema>";

// Ends the import chain. Region sits in a namespace of its own, so the request can be right only
// if the reference in xsd0 is resolved across documents.
const QByteArray WcfXsd2 = XsdHeader
    + "<xs:schema elementFormDefault='qualified' targetNamespace='http://schemas.zelto.test/contact.data' "
      "xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='Region' type='xs:string'/></xs:schema>";

/// A WSDL whose only schema imports `location` (the documents it leads to are the test's).
QByteArray wsdlImporting(const QByteArray &location)
{
    // Works on a copy because replace() edits in place. The searched text includes @BASE@, so the
    // whole schemaLocation is swapped and a relative or foreign address can be given; the @BASE@
    // in soap:address stays for the server to fill in.
    QByteArray w = JaxWsWsdl;
    return w.replace("@BASE@/orders/OrderService?xsd=1", location);
}

/// A schema of the orders namespace that imports `location`; with `declarations`.
QByteArray schemaImporting(const QByteArray &location, const QByteArray &declarations = {})
{
    // An empty location leaves the import element out, which gives a leaf schema that leads
    // nowhere. The tns prefix is declared so that declarations taken from the orders schema could
    // be placed inside.
    return XsdHeader + "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:tns='http://orders.zelto.test/' "
                       "targetNamespace='http://orders.zelto.test/'>"
        + (location.isEmpty() ? QByteArray() : "<xs:import namespace='http://orders.zelto.test/' schemaLocation='" + location + "'/>")
        + declarations + "</xs:schema>";
}

/// The declarations of the orders schema without its schema element.
QByteArray ordersDeclarations()
{
    // The second argument of mid() is a length, hence the subtraction of from. The slice still
    // uses the xs and tns prefixes, so the schema element it is placed in must declare both.
    const qsizetype from = JaxWsXsd.indexOf("<xs:element");
    return JaxWsXsd.mid(from, JaxWsXsd.lastIndexOf("</xs:schema>") - from);
}

// Builds a SOAP 1.1 response with a wrapper element and one child, both in ns. The parts are
// joined without escaping, so text must not contain markup characters such as & or <.
QByteArray answer(const QByteArray &ns, const QByteArray &element, const QByteArray &child, const QByteArray &text)
{
    return LoopbackServer::response(
        200, "text/xml; charset=utf-8",
        "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><r:" + element + " xmlns:r='" + ns
            + "'><r:" + child + ">" + text + "</r:" + child + "></r:" + element + "></s:Body></s:Envelope>");
}

/// Serves `docs` to GETs (404 for anything else) and `post` to POSTs.
std::unique_ptr<LoopbackServer> docServer(const Docs &docs, QByteArray post = {})
{
    // The server lives on the heap, so its address stays the same when the unique_ptr is handed to
    // the caller. That lets the handler keep a plain pointer to it.
    auto server = std::make_unique<LoopbackServer>();
    LoopbackServer *s = server.get();
    // The handler runs after this function has returned, so docs and post are captured by value.
    // The server is captured as a raw pointer because the handler is stored in that server and
    // needs its address for @BASE@.
    server->setHandler([s, docs, post](const LoopbackRequest &r) -> QByteArray {
        if (r.method == "POST")
            return post;
        // The lookup matches the whole request target, query included, so "?wsdl" and
        // "?wsdl=wsdl0" are different documents.
        const auto it = docs.constFind(r.path);
        if (it == docs.constEnd())
            return LoopbackServer::response(404, "text/html", "<html>not found</html>");
        // The placeholder is filled in on a copy at request time, when the server's address is
        // known, and the stored document keeps its @BASE@.
        return LoopbackServer::response(200, "text/xml; charset=utf-8", QByteArray(*it).replace("@BASE@", s->base()));
    });
    return server;
}

// One element of a request body in document order, flattened so that tests can check position,
// namespace and value by index.
struct BodyElement
{
    // Local names below soap:Body joined by slashes, without prefixes, for example
    // "getOrders/produce".
    QString path;
    QString ns;
    QString text;
};

/// The elements inside soap:Body of an envelope, as Qt's reader sees them.
QList<BodyElement> bodyOf(const QByteArray &envelope)
{
    // The stack holds the names of the open elements. Envelope and Body take its first two places,
    // so a depth above two means the reader is inside the body.
    QList<BodyElement> out;
    QStringList stack;
    QXmlStreamReader r(envelope);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            stack << r.name().toString();
            // With the stack at Envelope, Body, getOrders, produce, mid(2) drops the first two and
            // the path becomes "getOrders/produce".
            if (stack.size() > 2)
                out.append({ stack.mid(2).join(u'/'), r.namespaceUri().toString(), {} });
        } else if (r.isCharacters() && stack.size() > 2) {
            // Text goes to the element opened last, which suits the leaf values checked here. It
            // is appended because the reader may report one value in several pieces. The list
            // can't be empty at this depth, since the start element that led here added an entry.
            out.last().text += r.text();
        } else if (r.isEndElement()) {
            stack.removeLast();
        }
    }
    // A parse error also ends the loop, as atEnd() then returns true. Returning nothing instead of
    // the part read so far makes the callers' size checks fail on a malformed request.
    return r.hasError() ? QList<BodyElement>() : out;
}

// Returns a pointer into server.requests, so it must not be kept while further requests can
// arrive. Null means that no POST was received, which the failure tests use as their proof that no
// operation was sent.
const LoopbackRequest *firstPost(const LoopbackServer &server)
{
    for (const LoopbackRequest &r : server.requests) {
        if (r.method == "POST")
            return &r;
    }
    return nullptr;
}

// One PEM file plays two parts: TlsDocServer reads its certificate and private key from it, and
// the https test passes the same file to the session as an extra CA. The build must define
// ZELTO_TEST_DATA_DIR as a string literal for the two to join.
const QString TlsFile = QStringLiteral(ZELTO_TEST_DATA_DIR "/loopback-tls.pem");

/// An https server on 127.0.0.1 with the test certificate, serving `docs` to GETs.
class TlsDocServer : public QSslServer
{
public:
    // The TLS configuration is set before listen(), so the first connection already finds the
    // certificate. A missing PEM file aborts the run, because no https check could mean anything
    // without it.
    explicit TlsDocServer(Docs docs) : m_docs(std::move(docs))
    {
        QFile f(TlsFile);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing %s", qPrintable(TlsFile));
        const QByteArray pem = f.readAll();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromData(pem, QSsl::Pem));
        // The key is read from the same PEM text as the certificate. The algorithm has to be given
        // and must match, so replacing the file with one that holds an RSA key means changing this
        // argument too.
        tls.setPrivateKey(QSslKey(pem, QSsl::Ec, QSsl::Pem));
        // Applies to the client's certificate, which this server does not ask for. The client's
        // check of the server is a separate matter, set up on the session.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(tls);
        // Port 0 lets the system pick a free port, so base() gives a usable address once the
        // constructor has run.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Takes connections until none is pending, since several may be waiting by the time
            // the slot runs. The null result at the end stops the loop.
            while (auto *s = qobject_cast<QSslSocket *>(nextPendingConnection()))
                serve(s);
        });
    }
    [[nodiscard]] QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(serverPort()); }
    // Request targets in order of arrival, including those answered with 404, so a test can
    // compare the exact sequence.
    QList<QByteArray> gets;

private:
    // Answers one request per connection. Everything is hooked to the socket, which deletes itself
    // after disconnecting and takes the lambdas and their buffer with it.
    void serve(QSslSocket *socket)
    {
        // Shared so that what has been read survives from one readyRead signal to the next; it is
        // freed together with the lambda that holds it.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A request can arrive in pieces, so nothing is answered until the blank line that
            // ends the headers is there.
            if (!buffer->contains("\r\n\r\n"))
                return;
            // From "GET /orders/Secure?wsdl HTTP/1.1" the second word is the target. value(1)
            // yields an empty array if the line has no second word, which then gets a 404.
            const QByteArray path = buffer->left(buffer->indexOf("\r\n")).split(' ').value(1);
            // Emptied so that a later readyRead does not find the same headers again and record
            // the request twice.
            buffer->clear();
            gets << path;
            const auto it = m_docs.constFind(path);
            socket->write(it == m_docs.constEnd()
                              ? LoopbackServer::response(404, "text/html", "<html>not found</html>")
                              : LoopbackServer::response(200, "text/xml", QByteArray(*it).replace("@BASE@", base())));
            // Closes after the pending response bytes have been written, so the reply is not cut
            // short.
            socket->disconnectFromHost();
        });
    }

    Docs m_docs;
};

} // namespace

// Each test declares its server first, then the session, then the clients. Locals are destroyed in
// reverse order, so a client goes before the session it points to, and the session before the
// server.
class TestWsdlImports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks both the loading of the imported schema and its effect: the names and namespaces in
    // the request can come only from the imported document.
    void jaxWsSchemaImport()
    {
        auto server = docServer({ { "/orders/OrderService?wsdl", JaxWsWsdl }, { "/orders/OrderService?xsd=1", JaxWsXsd } },
                                answer("http://orders.zelto.test/", "getOrdersResponse", "return", "ok"));
        SoapSession session;
        // Two first users of the address share one load of the WSDL and its schema.
        SoapClient a(&session, server->url("/orders/OrderService?wsdl"));
        SoapClient b(&session, server->url("/orders/OrderService?wsdl"));
        // Both calls are made before the event loop runs again, so the second one starts while the
        // load begun by the first is still under way.
        auto first = CallOutcome::watch(a.call(QStringLiteral("getOrders"), { "p", 3 }));
        auto second = CallOutcome::watch(b.call(QStringLiteral("getOrders"), { "q", 4 }));
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 10000);
        QVERIFY2(first->ok, qPrintable(first->fault.reason));
        QVERIFY2(second->ok, qPrintable(second->fault.reason));
        QCOMPARE(first->result, QStringLiteral("ok"));
        QCOMPARE(server->count("GET", "/orders/OrderService?wsdl"), 1);
        QCOMPARE(server->count("GET", "/orders/OrderService?xsd=1"), 1);
        QCOMPARE(session.wsdlFetchCount(), 1);

        const LoopbackRequest *post = firstPost(*server);
        QVERIFY(post);
        // The POST goes to the soap:address from the WSDL, not to the address the WSDL was loaded
        // from, which carries "?wsdl".
        QCOMPARE(post->path, QByteArray("/orders/OrderService"));
        const QList<BodyElement> e = bodyOf(post->body);
        // The wrapper and its two parameters.
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0].path, QStringLiteral("getOrders"));
        QCOMPARE(e[0].ns, QStringLiteral("http://orders.zelto.test/"));
        QCOMPARE(e[1].path, QStringLiteral("getOrders/produce"));
        QCOMPARE(e[1].ns, QString()); // unqualified: elementFormDefault of the imported schema
        QCOMPARE(e[2].path, QStringLiteral("getOrders/location"));
        // The two calls may reach the server in either order, so the first POST can carry the
        // arguments of either client.
        QVERIFY(e[1].text == u"p" || e[1].text == u"q");
    }

    // Follows imports of both kinds, wsdl:import and xsd:import, with relative addresses
    // throughout.
    void wcfWsdlAndSchemaImports()
    {
        const Docs docs { { "/svc/Svc.svc?wsdl", WcfWsdl },
                          { "/svc/Svc.svc?wsdl=wsdl0", WcfWsdl0 },
                          { "/svc/Svc.svc?xsd=xsd0", WcfXsd0 },
                          { "/svc/Svc.svc?xsd=xsd1", WcfXsd1 },
                          { "/svc/Svc.svc?xsd=xsd2", WcfXsd2 } };
        auto server = docServer(docs, answer("http://contact.zelto.test/2026", "GetContactInfoResponse",
                                             "GetContactInfoResult", "contact"));
        SoapSession session;
        SoapClient client(&session, server->url("/svc/Svc.svc?wsdl"));
        // The arguments carry no names; the schema's sequence assigns them, so 8 becomes location
        // and "AB" becomes Region.
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetContactInfo"), { 8, "AB" }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        QCOMPARE(o->result, QStringLiteral("contact"));
        // Every document once, although two schemas import the same one and one imports back.
        for (auto it = docs.constBegin(); it != docs.constEnd(); ++it)
            QCOMPARE(server->count("GET", it.key()), 1);

        const LoopbackRequest *post = firstPost(*server);
        QVERIFY(post);
        QCOMPARE(post->path, QByteArray("/svc/Svc.svc"));
        // The SOAPAction value is sent in double quotes, which are part of the header and so part
        // of the comparison.
        QCOMPARE(post->headers.value("soapaction"), QByteArray("\"http://contact.zelto.test/2026/IContact/GetContactInfo\""));
        const QList<BodyElement> e = bodyOf(post->body);
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0].path, QStringLiteral("GetContactInfo"));
        QCOMPARE(e[0].ns, QStringLiteral("http://contact.zelto.test/2026"));
        QCOMPARE(e[1].path, QStringLiteral("GetContactInfo/location"));
        QCOMPARE(e[1].ns, QStringLiteral("http://contact.zelto.test/2026"));
        QCOMPARE(e[1].text, QStringLiteral("8"));
        QCOMPARE(e[2].path, QStringLiteral("GetContactInfo/Region"));
        // The namespace of xsd2, where Region is declared, and not that of the wrapper around it.
        QCOMPARE(e[2].ns, QStringLiteral("http://schemas.zelto.test/contact.data"));
        QCOMPARE(e[2].text, QStringLiteral("AB"));
    }

    void includesAndCycles()
    {
        // a.xsd includes b.xsd (no target namespace: it takes a's), which imports a.xsd back.
        const QByteArray a = XsdHeader
            + "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='http://orders.zelto.test/'>"
              "<xs:include schemaLocation='types/b.xsd'/></xs:schema>";
        // Seen from /orders/schemas/types/b.xsd, "../a.xsd#self" is /orders/schemas/a.xsd again.
        // The fragment must not make it look like a new document, or a.xsd would be fetched a
        // second time and the count below would be 2.
        const QByteArray b = XsdHeader
            + "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:tns='http://orders.zelto.test/'>"
              "<xs:import namespace='http://orders.zelto.test/' schemaLocation='../a.xsd#self'/>"
            + ordersDeclarations() + "</xs:schema>";
        auto server = docServer({ { "/orders/OrderService?wsdl", wsdlImporting("schemas/a.xsd") },
                                  { "/orders/schemas/a.xsd", a },
                                  { "/orders/schemas/types/b.xsd", b } },
                                answer("http://orders.zelto.test/", "getOrdersResponse", "return", "ok"));
        SoapSession session;
        SoapClient client(&session, server->url("/orders/OrderService?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("getOrders"), { "p", 3 }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        QCOMPARE(server->count("GET", "/orders/schemas/a.xsd"), 1);
        QCOMPARE(server->count("GET", "/orders/schemas/types/b.xsd"), 1);
        const QList<BodyElement> e = bodyOf(firstPost(*server)->body);
        QCOMPARE(e.size(), 3);
        // b.xsd names no target namespace, so this value shows that its declarations took over
        // that of the including a.xsd.
        QCOMPARE(e[0].ns, QStringLiteral("http://orders.zelto.test/"));
    }

    // Each row supplies the documents to serve, the address that must appear in the fault and a
    // size limit, where 0 leaves the session's own limit in place.
    void failedImports_data()
    {
        QTest::addColumn<Docs>("docs");
        QTest::addColumn<QByteArray>("named"); ///< the document the fault names
        QTest::addColumn<qint64>("maxBytes");

        const QByteArray wsdl = "/orders/OrderService?wsdl";
        QTest::newRow("404") << Docs { { wsdl, JaxWsWsdl } } << QByteArray("/orders/OrderService?xsd=1") << qint64(0);
        QByteArray dtd = JaxWsXsd;
        // A DOCTYPE may only follow the XML declaration, so it goes in at the length of the
        // header. The rest is the working orders schema, which leaves the DTD as the one reason to
        // refuse it.
        dtd.insert(XsdHeader.size(), "<!DOCTYPE x [<!ENTITY a 'aaaa'>]>");
        QTest::newRow("dtd") << Docs { { wsdl, JaxWsWsdl }, { "/orders/OrderService?xsd=1", dtd } }
                             << QByteArray("/orders/OrderService?xsd=1") << qint64(0);
        // Well-formed XML with the wrong root element, unlike the next row, whose text breaks off
        // inside a tag.
        QTest::newRow("html") << Docs { { wsdl, JaxWsWsdl }, { "/orders/OrderService?xsd=1", "<html><body>x</body></html>" } }
                              << QByteArray("/orders/OrderService?xsd=1") << qint64(0);
        QTest::newRow("garbage") << Docs { { wsdl, JaxWsWsdl }, { "/orders/OrderService?xsd=1", "<xs:schema" } }
                                 << QByteArray("/orders/OrderService?xsd=1") << qint64(0);
        // The limit must let the WSDL through and stop the schema. Filling in @BASE@ makes the
        // WSDL longer than its constant: an address of 22 characters replaces 6 in two places,
        // adding 32, well within the 200 spare. The schema's 4000 spaces alone exceed the limit.
        QTest::newRow("too large")
            << Docs { { wsdl, JaxWsWsdl }, { "/orders/OrderService?xsd=1", schemaImporting({}, QByteArray(4000, ' ')) } }
            << QByteArray("/orders/OrderService?xsd=1") << qint64(JaxWsWsdl.size() + 200);
        QTest::newRow("not a web address") << Docs { { wsdl, wsdlImporting("file:///etc/passwd") } }
                                           << QByteArray("file:///etc/passwd") << qint64(0);

        // A chain one import deeper than allowed: the WSDL imports 1.xsd, which imports 2.xsd ...
        Docs deep { { wsdl, wsdlImporting("d/1.xsd") } };
        // Serves 1.xsd to 4.xsd, each importing the next number, so 4.xsd asks for 5.xsd, the
        // fifth step from the WSDL and the address the row expects in the fault.
        for (int i = 1; i <= 4; ++i)
            deep.insert("/orders/d/" + QByteArray::number(i) + ".xsd", schemaImporting(QByteArray::number(i + 1) + ".xsd"));
        QTest::newRow("too deep") << deep << QByteArray("/orders/d/5.xsd") << qint64(0);

        // One schema importing one document more than a WSDL load takes.
        QByteArray many = XsdHeader + "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>";
        Docs wide { { wsdl, wsdlImporting("w/0.xsd") } };
        // All sixteen targets are served, so none of them can fail as a 404. With 0.xsd they make
        // 17 imported documents, and the fault has to name the last, 16.xsd.
        for (int i = 1; i <= 16; ++i) {
            many += "<xs:import namespace='urn:w" + QByteArray::number(i) + "' schemaLocation='" + QByteArray::number(i) + ".xsd'/>";
            wide.insert("/orders/w/" + QByteArray::number(i) + ".xsd", schemaImporting({}));
        }
        wide.insert("/orders/w/0.xsd", many + "</xs:schema>");
        QTest::newRow("too many") << wide << QByteArray("/orders/w/16.xsd") << qint64(0);
    }
    // Whatever the cause, the call must end with a fault of the Wsdl kind that names the offending
    // document, and no operation may be posted.
    void failedImports()
    {
        QFETCH(Docs, docs);
        QFETCH(QByteArray, named);
        QFETCH(qint64, maxBytes);
        auto server = docServer(docs);
        SoapSession session;
        if (maxBytes > 0)
            session.setMaxResponseBytes(maxBytes);
        SoapClient client(&session, server->url("/orders/OrderService?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("getOrders"), { "p", 3 }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Wsdl"));
        QVERIFY2(o->fault.reason.contains(QString::fromLatin1(named)), qPrintable(o->fault.reason));
        QVERIFY(!firstPost(*server));

        // Not cached: the next call loads the WSDL again.
        const int gets = server->count("GET", "/orders/OrderService?wsdl");
        auto again = CallOutcome::watch(client.call(QStringLiteral("getOrders"), { "p", 3 }));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 10000);
        QCOMPARE(server->count("GET", "/orders/OrderService?wsdl"), gets + 1);
    }

    void httpsWsdlImportsOnlyHttps()
    {
        // The plain http server holds the schema, so a fetch of it would show.
        auto plain = docServer({ { "/orders/OrderService?xsd=1", JaxWsXsd } });
        // An absolute http address on the other server, which turns the import in the https WSDL
        // into a step down to plain http.
        const QByteArray httpSchema = plain->base() + "/orders/OrderService?xsd=1";
        // The first WSDL gets the http import. Secure keeps @BASE@ in its import, which serves as
        // https here, and so leads to this server's own copy of the schema.
        TlsDocServer tls({ { "/orders/OrderService?wsdl", wsdlImporting(httpSchema) },
                           { "/orders/OrderService?xsd=1", JaxWsXsd },
                           { "/orders/Secure?wsdl", JaxWsWsdl } });
        SoapSession session;
        QString error;
        // The test certificate is not among the system's CAs, so this has to come before the first
        // https load.
        QVERIFY2(session.setExtraCaCertificates(TlsFile, &error), qPrintable(error));

        SoapClient downgrade(&session, QString::fromLatin1(tls.base() + "/orders/OrderService?wsdl"));
        auto o = CallOutcome::watch(downgrade.call(QStringLiteral("getOrders"), { "p", 3 }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Wsdl"));
        QVERIFY2(o->fault.reason.contains(QString::fromLatin1(httpSchema)), qPrintable(o->fault.reason));
        // No request at all on the plain server shows that the import was refused before anything
        // was fetched, not after.
        QCOMPARE(plain->requests.size(), 0);
        // The exact list also shows that the client did not turn to the https copy of the schema
        // instead.
        QCOMPARE(tls.gets, QList<QByteArray> { "/orders/OrderService?wsdl" });

        // The same WSDL load over https throughout succeeds (the server is trusted).
        SoapClient secure(&session, QString::fromLatin1(tls.base() + "/orders/Secure?wsdl"));
        std::shared_ptr<const WsdlDocument> doc;
        SoapFault fault;
        bool done = false;
        // Loads the WSDL through the session without calling an operation, since TlsDocServer has
        // just documents to offer. The callback writes to locals by reference, so the wait below
        // has to see done before they are read.
        session.wsdl(secure.currentWsdlAddress(), this, [&](std::shared_ptr<const WsdlDocument> d, const SoapFault &f) {
            doc = std::move(d);
            fault = f;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY2(doc, qPrintable(fault.reason));
        // The refused load left this count at 0, as the list comparison above established, so the
        // one fetch belongs to the Secure WSDL.
        QCOMPARE(tls.gets.count("/orders/OrderService?xsd=1"), 1);
    }
};

// Sockets and timers need an event loop but no GUI, so a core application is enough. The moc file
// is included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWsdlImports)
#include "tst_wsdlimports.moc"
