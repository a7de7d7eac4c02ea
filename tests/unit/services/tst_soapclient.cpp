// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The SOAP client over real sockets against in-test loopback servers: addressing, the
// WSDL cache, and every kind of fault.

#include "closedport.h"
#include "loopbackserver.h"
#include "services/resultdocument.h"
#include "services/soap.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Replaces every @ADDRESS@ in the file with the given base address, so one WSDL text can serve
// servers on different ports. wsdlFaults_data() passes the literal "@BASE@" instead, because no
// server exists yet while its rows are built, and wsdlFaults() puts the real address in later.
QByteArray fixture(const char *name, const QByteArray &address)
{
    QFile f(QStringLiteral(ZELTO_TEST_DATA_DIR "/") + QLatin1String(name));
    // A missing file ends the whole test program with its name, instead of letting an empty WSDL
    // turn up later as a puzzling fault in some call.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll().replace("@ADDRESS@", address);
}

// Puts the text into the envelope as it is, so the caller must have escaped it for XML.
// "&lt;OK&gt;OK&lt;/OK&gt;" is one string value for the client and comes out as <OK>OK</OK>, while
// unescaped tags would become child elements of the envelope. The DTD row in answerFaults_data()
// uses this to plant a raw entity reference.
QByteArray rpcAnswer(const QByteArray &escapedResult)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<soapenv:Body><ns1:GetCalendarResponse soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:ns1=\"http://calendar.api.test\"><GetCalendarReturn xsi:type=\"xsd:string\">"
        + escapedResult + "</GetCalendarReturn></ns1:GetCalendarResponse></soapenv:Body></soapenv:Envelope>";
}

// A SOAP 1.1 fault body, where faultcode and faultstring carry no namespace prefix. The code may
// be given with or without a prefix, and neither argument is escaped here.
QByteArray faultAnswer(const QByteArray &code, const QByteArray &text)
{
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<soapenv:Fault><faultcode>" + code + "</faultcode><faultstring>" + text
        + "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>";
}

// Values only: the element names come from the WSDL, so the order here decides which value lands
// in which argument. rpcCallPostsToServiceAddress() spells out the seven pairs. Numbers and
// strings are mixed on purpose of the check there that 12 is written as the text "12".
const QVariantList calendarArgs { "p", "g", 12, 1, "Tuesday", "Tuesday", "N" };

/// Names of the argument elements of a request body, in order, and their texts.
QStringList argumentTexts(const QByteArray &envelope)
{
    QStringList out;
    QXmlStreamReader r(envelope);
    // Counts the open elements. In a request the Envelope is 1, the Body 2, the operation 3 and
    // its arguments 4.
    int depth = 0;
    // atEnd() is also true after a parse error, so a broken body ends the loop with a short list,
    // and the caller's comparison fails instead of hanging.
    while (!r.atEnd()) {
        r.readNext();
        // readElementText() reads on through the argument's end tag, so the loop does not see that
        // end element and the depth has to be taken back by hand. Without that, the second
        // argument would count as depth 5 and be left out.
        if (r.isStartElement() && ++depth == 4)
            out << r.name().toString() + u'=' + r.readElementText(), --depth;
        else if (r.isEndElement())
            --depth;
    }
    return out;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot with a _data partner once for each row of
// that table. The usual shape is a loopback server, a session, a client and a watched call, after
// which a QTRY macro runs the event loop until the outcome is in. Servers, sessions and clients
// are local to each slot, so no WSDL cache or request list carries over to the next test.
class TestSoapClient : public QObject
{
    Q_OBJECT

    /// A server that serves the rpc/encoded WSDL at /api/Calendar.cfc?wsdl and answers
    /// POSTs with `answer`.
    static std::unique_ptr<LoopbackServer> rpcServer(std::function<QByteArray(const LoopbackRequest &)> answer)
    {
        auto server = std::make_unique<LoopbackServer>();
        // The handler needs its own server's address. A plain pointer does, because the object
        // stays where it is on the heap when the unique_ptr is handed to the caller.
        LoopbackServer *s = server.get();
        server->setHandler([s, answer](const LoopbackRequest &r) -> QByteArray {
            // The WSDL is filled in with this server's base address, so the service address it
            // declares leads back here. The path has to match exactly, query included.
            if (r.method == "GET" && r.path == "/api/Calendar.cfc?wsdl")
                return LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", s->base()));
            if (r.method == "POST")
                return answer(r);
            // Other requests get a 404, so a wrongly built WSDL address shows up as a failed call
            // rather than passing unnoticed.
            return LoopbackServer::response(404, "text/html", "<html>not found</html>");
        });
        return server;
    }

private Q_SLOTS:
    void rpcCallPostsToServiceAddress()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("&lt;OK&gt;OK&lt;/OK&gt;")); });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        QCOMPARE(o->result, QStringLiteral("<OK>OK</OK>"));
        // One GET for the WSDL and one POST for the call, in that order, which is why the POST is
        // taken from index 1 below.
        QCOMPARE(server->requests.size(), 2);
        const LoopbackRequest &post = server->requests.at(1);
        // The query is gone: the POST went to the service address declared in the WSDL, not to the
        // address the client was given.
        QCOMPARE(post.path, QByteArray("/api/Calendar.cfc"));
        // An empty action is still sent, as a pair of quote characters. A missing header would
        // give an empty QByteArray and fail here.
        QCOMPARE(post.headers.value("soapaction"), QByteArray("\"\""));
        QVERIFY(post.headers.value("content-type").startsWith("text/xml"));
        // The call passed bare values, so a match here shows that names and order were taken from
        // the WSDL.
        QCOMPARE(argumentTexts(post.body), QStringList({ "produce=p", "grocery=g", "CustID=12", "Location=1", "DeliveryDay=Tuesday",
                                                         "DefaultDeliveryDay=Tuesday", "ExpressAvail=N" }));
    }

    // A result is announced twice, first as UTF-8 bytes and then as a QString. The text passes
    // through two levels of escaping: "&amp;amp;" on the wire is "&amp;" in the result, and "&"
    // once the result is itself parsed as a document.
    void utf8ResultBeforeText()
    {
        auto server = rpcServer([](const LoopbackRequest &) {
            return LoopbackServer::response(200, "text/xml", rpcAnswer("&lt;A&gt;caf\xc3\xa9 &amp;amp;&lt;/A&gt;"));
        });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        QList<QByteArray> order;
        QString text;
        QByteArray utf8;
        SoapCall *call = client.call(QStringLiteral("GetCalendar"), calendarArgs);
        connect(call, &SoapCall::finishedUtf8, this, [&](const QByteArray &r) {
            order << "utf8";
            utf8 = r;
        });
        connect(call, &SoapCall::finished, this, [&](const QString &r) {
            order << "text";
            text = r;
        });
        // Waits for both signals, since stopping at the first would leave the order unproved.
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
        QCOMPARE(order, QList<QByteArray>({ "utf8", "text" }));
        QCOMPARE(utf8, QByteArray("<A>caf\xc3\xa9 &amp;</A>"));
        QCOMPARE(text, QStringLiteral("<A>caf\u00e9 &amp;</A>"));
        // The bytes can go to the parser as they came: the two bytes c3 a9 are read as the one
        // character é.
        QCOMPARE(ResultDocument::parse(utf8).root().text(), QStringLiteral("caf\u00e9 &"));

        // Nothing on finished(): the text is still there for result().
        SoapCall *quiet = client.call(QStringLiteral("GetCalendar"), calendarArgs);
        QString later;
        // result() is read inside the handler, while the call object still exists, because a call
        // deletes itself after it is done. It has to give the text already at this point, before
        // finished() is emitted.
        connect(quiet, &SoapCall::finishedUtf8, this, [&later, quiet] { later = quiet->result(); });
        QTRY_VERIFY_WITH_TIMEOUT(!later.isEmpty(), 10000);
        QCOMPARE(later, text);
    }

    // There are two ways to post to the WSDL address: an option on a single call, and a client
    // setting that later calls take as their default. Both are tried against the same server and
    // counted together.
    void postToWsdlAddress()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("x")); });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto perCall = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs, SoapClient::Post::ToWsdlAddress));
        QTRY_VERIFY_WITH_TIMEOUT(perCall->done, 10000);
        QVERIFY(perCall->ok);
        client.setPostToWsdl(true);
        auto byDefault = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(byDefault->done, 10000);
        QVERIFY(byDefault->ok);
        // Paths are counted with their query, so the two addresses are told apart: both POSTs have
        // "?wsdl" and none went to the bare service address.
        QCOMPARE(server->count("POST", "/api/Calendar.cfc?wsdl"), 2);
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), 0);
    }

    // The document/literal counterpart of the rpc test. The response is named by an element in the
    // service's own namespace and has no xsi:type, yet the result has to come out as the same kind
    // of plain string.
    void documentLiteralCall()
    {
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        server->setHandler([s](const LoopbackRequest &r) -> QByteArray {
            // Answers any GET with the WSDL, so the upper-case "?WSDL" in the client's address
            // needs no handling of its own here.
            if (r.method == "GET")
                return LoopbackServer::response(200, "text/xml; charset=utf-8", fixture("doc_literal.wsdl", s->base()));
            return LoopbackServer::response(200, "text/xml; charset=utf-8",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                "<soap:Body><GetAboutResponse xmlns=\"urn:zelto:products\"><GetAboutResult>&lt;About&gt;&lt;AboutZelto&gt;Fresh"
                "&lt;/AboutZelto&gt;&lt;/About&gt;</GetAboutResult></GetAboutResponse></soap:Body></soap:Envelope>");
        });
        SoapSession session;
        SoapClient client(&session, server->url("/svc/Products.asmx?WSDL"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetAbout"), { "p", "g" }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY2(o->ok, qPrintable(o->fault.reason));
        QCOMPARE(o->result, QStringLiteral("<About><AboutZelto>Fresh</AboutZelto></About>"));
        const LoopbackRequest &post = server->requests.at(1);
        QCOMPARE(post.path, QByteArray("/svc/Products.asmx"));
        // This WSDL does declare an action, and it has to be sent inside quotes, unlike the empty
        // one in the rpc test.
        QCOMPARE(post.headers.value("soapaction"), QByteArray("\"urn:zelto:products/GetAbout\""));
        // The wrapper element named after the operation takes level 3, so the arguments are again
        // at the depth argumentTexts() looks at.
        QCOMPARE(argumentTexts(post.body), QStringList({ "produce=p", "grocery=g" }));
    }

    // The cache belongs to the session and goes by address, so separate clients on one session
    // share it.
    void oneWsdlFetchPerAddress()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("x")); });
        SoapSession session;
        SoapClient a(&session, server->url("/api/Calendar.cfc?wsdl"));
        SoapClient b(&session, server->url("/api/Calendar.cfc?wsdl"));
        // Two first uses at once share one fetch; a later use takes the cached document.
        auto first = CallOutcome::watch(a.call(QStringLiteral("GetCalendar"), calendarArgs));
        // Started before the event loop has run, so the first call cannot have its WSDL yet. This
        // one has to join the load under way rather than begin another.
        auto second = CallOutcome::watch(b.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 10000);
        // A different operation with one argument, to show that the cached document serves any
        // operation it describes and not just the one first asked for.
        auto third = CallOutcome::watch(a.call(QStringLiteral("GetContactInfo"), { 1 }));
        QTRY_VERIFY_WITH_TIMEOUT(third->done, 10000);
        QVERIFY(first->ok && second->ok && third->ok);
        QCOMPARE(server->count("GET", "/api/Calendar.cfc?wsdl"), 1);
        // The session's own counter has to agree with what the server saw. onlyWebAddresses()
        // relies on this counter alone, having no server to ask.
        QCOMPARE(session.wsdlFetchCount(), 1);
    }

    // The same client and address must recover once the server does. If the failure were kept, the
    // second call would fail without asking again.
    void failedWsdlFetchIsNotCached()
    {
        bool broken = true;
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        // Captures the flag by reference, so the test can mend the server between the two calls.
        // The flag is declared before the server and therefore outlives the handler that reads it.
        server->setHandler([s, &broken](const LoopbackRequest &r) -> QByteArray {
            if (r.method == "GET")
                return broken ? LoopbackServer::response(503, "text/plain", "busy")
                              : LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", s->base()));
            return LoopbackServer::response(200, "text/xml", rpcAnswer("x"));
        });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Wsdl"));
        // The status of the failed WSDL request is passed on in the fault, although the kind is
        // Wsdl and not HttpStatus.
        QCOMPARE(o->fault.httpStatus, 503);
        broken = false;
        auto again = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 10000);
        QVERIFY(again->ok);
    }

    // The client is given a function instead of a fixed address and must ask it for each call.
    // Both servers describe the same service, so the result text alone tells which one answered.
    void addressIsReadOnEveryCall()
    {
        auto one = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("one")); });
        auto two = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("two")); });
        QString endpoint = one->url("/api/Calendar.cfc?wsdl");
        SoapSession session;
        // The lambda refers to the local string, which has to stay alive as long as the client may
        // make calls.
        SoapClient client(&session, [&endpoint] { return endpoint; });
        auto a = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(a->done, 10000);
        endpoint = two->url("/api/Calendar.cfc?wsdl"); // a server switch
        auto b = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        // Had the first server's WSDL been used again, its service address would have led back to
        // that server and the result would be "one".
        QTRY_VERIFY_WITH_TIMEOUT(b->done, 10000);
        QCOMPARE(a->result, QStringLiteral("one"));
        QCOMPARE(b->result, QStringLiteral("two"));
    }

    void callOutlivesItsClient()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("late")); });
        SoapSession session;
        auto *client = new SoapClient(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client->call(QStringLiteral("GetCalendar"), calendarArgs));
        // The client goes before the event loop has run again, so the WSDL load, the POST and the
        // parsing all still lie ahead. What remains of the call must not reach back into the
        // client.
        delete client;
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(o->result, QStringLiteral("late"));
    }

    // Each row is a complete raw answer to the POST with the fault it must produce. A status of 0
    // means that no HTTP status line was read, and an empty faultstring that the service sent no
    // SOAP fault.
    void answerFaults_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("faultstring");
        // A SOAP fault in the body takes precedence over the HTTP status, whether that is 500, 200
        // or 400. Only without one does a failing status become HttpStatus, as in the two rows of
        // HTML errors below.
        QTest::newRow("soap fault with 500") << LoopbackServer::response(500, "text/xml", faultAnswer("soapenv:Server", "Wrong credentials"))
                                             << "Fault" << 500 << "Wrong credentials";
        QTest::newRow("soap fault with 200") << LoopbackServer::response(200, "text/xml", faultAnswer("Client", "Nope"))
                                             << "Fault" << 200 << "Nope";
        QTest::newRow("soap fault with 400") << LoopbackServer::response(400, "text/xml", faultAnswer("soapenv:Client", "Bad request"))
                                             << "Fault" << 400 << "Bad request";
        QTest::newRow("500 html") << LoopbackServer::response(500, "text/html", "<html><body>Server Error</body></html>")
                                  << "HttpStatus" << 500 << "";
        QTest::newRow("404") << LoopbackServer::response(404, "text/html", "<html><body>Not Found</body></html>")
                             << "HttpStatus" << 404 << "";
        // This page happens to be well-formed XML, so parsing succeeds and it is the missing
        // envelope that counts. The next row leaves p and br open, so it fails earlier, as
        // Malformed.
        QTest::newRow("html 200") << LoopbackServer::response(200, "text/html", "<html><body><h1>Welcome</h1></body></html>")
                                  << "NotSoap" << 200 << "";
        QTest::newRow("garbage 200") << LoopbackServer::response(200, "text/html", "<html><body><p>unclosed<br></body>")
                                     << "Malformed" << 200 << "";
        // An empty body counts as "no envelope" and not as broken XML.
        QTest::newRow("empty 200") << LoopbackServer::response(200, "text/xml", "") << "NotSoap" << 200 << "";
        // Puts a 9 in front of the announced length, so a length of 600 would read 9600, and sends
        // just the first 300 bytes. The connection closes short of the promise, which the
        // transport notices, hence Reset with the status already known.
        QTest::newRow("truncated with length")
            << LoopbackServer::response(200, "text/xml", rpcAnswer("x")).replace("Content-Length: ", "Content-Length: 9").left(300)
            << "Reset" << 200 << "";
        // With no length announced, the close of the connection is the normal end of the body. The
        // transport has nothing to object to, and the cut is noticed by the XML parser instead.
        QTest::newRow("truncated without length") << LoopbackServer::response(200, "text/xml", rpcAnswer("x"), false).left(300)
                                                  << "Malformed" << 200 << "";
        // An empty answer makes the server close the connection without sending a byte. The next
        // row does send bytes, but no HTTP status line, and ends the same way.
        QTest::newRow("closed without answer") << QByteArray() << "Reset" << 0 << "";
        QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << "Reset" << 0 << "";
        // The entity is tiny and harmless in itself: the document type declaration alone is reason
        // to refuse the envelope.
        QTest::newRow("dtd in envelope")
            << LoopbackServer::response(200, "text/xml", "<!DOCTYPE soapenv:Envelope [<!ENTITY a \"aaaa\">]>" + rpcAnswer("&a;"))
            << "Dtd" << 200 << "";
    }
    void answerFaults()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, faultstring);
        auto server = rpcServer([answer](const LoopbackRequest &) { return answer; });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        SoapCall *call = client.call(QStringLiteral("GetCalendar"), calendarArgs);
        // The spy is attached after call() has returned but before the event loop runs, so it
        // would still catch a finished() that came along with the failure.
        QSignalSpy finished(call, &SoapCall::finished);
        auto o = CallOutcome::watch(call);
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(SoapFault::kindName(o->fault.kind), kind);
        QCOMPARE(o->fault.httpStatus, status);
        QCOMPARE(o->fault.faultstring, faultstring);
        // Even where the service gave no faultstring, there must be a reason fit to show or log.
        QVERIFY(!o->fault.reason.isEmpty());
        QVERIFY(o->fault.maybeDelivered); // the request went out: the service may have carried it out
    }

    // Covers what can go wrong before the POST. Each row names the operation to call, because a
    // perfectly good WSDL also leads to a fault if the operation is not in it.
    void wsdlFaults_data()
    {
        QTest::addColumn<QByteArray>("wsdl");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("kind");
        // A bare body is served with status 200 once @BASE@ is replaced; a full answer as it is.
        const QByteArray good = fixture("rpc_encoded.wsdl", "@BASE@");
        QTest::newRow("no such operation") << good << "GetAbout" << "NoOperation";
        // Operation names are compared with letter case, so "getcalendar" does not find
        // GetCalendar.
        QTest::newRow("wrong letter case") << good << "getcalendar" << "NoOperation";
        QTest::newRow("404") << LoopbackServer::response(404, "text/html", "<html>missing</html>") << "GetCalendar" << "Wsdl";
        QTest::newRow("html") << LoopbackServer::response(200, "text/html", "<html><body>hi</body></html>") << "GetCalendar" << "Wsdl";
        QTest::newRow("garbage") << LoopbackServer::response(200, "text/xml", "\x01\x02garbage") << "GetCalendar" << "Wsdl";
        QByteArray dtd = fixture("rpc_encoded.wsdl", "@BASE@");
        // The declaration has to stand before the root element and after any XML declaration, so
        // it is inserted right at the root's start tag.
        dtd.insert(dtd.indexOf("<wsdl:definitions"), "<!DOCTYPE x [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>");
        QTest::newRow("dtd") << dtd << "GetCalendar" << "Dtd";
        // The "#" turns whatever follows the placeholder in the WSDL into a fragment, so the
        // service address names exactly that local file.
        QByteArray local = fixture("rpc_encoded.wsdl", "file:///etc/passwd#");
        QTest::newRow("file service address") << LoopbackServer::response(200, "text/xml", local) << "GetCalendar" << "Address";
        // Here it is the WSDL request itself that is sent to a local file. The redirect must be
        // refused as an Address fault and not be followed.
        QTest::newRow("redirect to a file")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            << "GetCalendar" << "Address";
        // A marker for the handler in wsdlFaults(), which closes the connection instead of sending
        // this word.
        QTest::newRow("closed") << QByteArray("CLOSE") << "GetCalendar" << "Reset";
    }
    void wsdlFaults()
    {
        QFETCH(QByteArray, wsdl);
        QFETCH(QString, operation);
        QFETCH(QString, kind);
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        // Tells the three forms of row apart: the CLOSE marker, a full answer beginning with
        // "HTTP/", and a bare document that still needs its headers and address. A new row has to
        // fit one of them.
        server->setHandler([s, wsdl](const LoopbackRequest &r) -> QByteArray {
            if (r.method == "GET" && wsdl == "CLOSE")
                return {};
            if (r.method == "GET" && wsdl.startsWith("HTTP/"))
                return wsdl;
            // Works on a copy, because replace() changes its object and the captured array is
            // const inside the lambda.
            if (r.method == "GET")
                return LoopbackServer::response(200, "text/xml", QByteArray(wsdl).replace("@BASE@", s->base()));
            return LoopbackServer::response(200, "text/xml", rpcAnswer("x"));
        });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(operation, calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), kind);
        QVERIFY(!o->fault.reason.isEmpty());
        // The handler would answer a POST with success, so this count, together with the fault,
        // shows that the call stopped at the WSDL.
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), 0);
        // Nothing was posted, so a caller can be told for certain that the service did not carry
        // out the call.
        QVERIFY(!o->fault.maybeDelivered);
    }

    void postIsNeverSentTwice()
    {
        // The connection closes before any byte of an answer: the service may have
        // carried the call out, so the HTTP stack must not post it again on its own.
        auto server = rpcServer([](const LoopbackRequest &) { return QByteArray(); });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Reset"));
        QVERIFY(o->fault.maybeDelivered);
        // Lets events that are still waiting be handled, so that a repeated POST would have a
        // chance to reach the server before the count.
        QCoreApplication::processEvents();
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), 1);
    }

    // 307 and 308 ask for the same method and body at the new address, so a redirected POST must
    // arrive there as a POST.
    void postRedirects_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("kind"); // "" success
        QTest::addColumn<int>("posts");    // POSTs that reached the first address
        QTest::addColumn<int>("moved");    // POSTs that reached the new address
        QTest::newRow("307") << QByteArray("307") << QByteArray("/api/Moved.cfc") << "" << 1 << 1;
        QTest::newRow("308") << QByteArray("308") << QByteArray("/api/Moved.cfc") << "" << 1 << 1;
        QTest::newRow("to a file") << QByteArray("307") << QByteArray("file:///etc/passwd") << "Address" << 1 << 0;
        // The address redirects to itself. The first POST and five followed redirects make six
        // requests, then the client gives up with an Address fault.
        QTest::newRow("in a circle") << QByteArray("307") << QByteArray("/api/Calendar.cfc") << "Address" << 6 << 0;
    }
    void postRedirects()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, location);
        QFETCH(QString, kind);
        QFETCH(int, posts);
        QFETCH(int, moved);
        auto server = rpcServer([status, location](const LoopbackRequest &r) {
            // The service address redirects every time it is asked, which is what closes the
            // circle in the last row. A POST to another path gets a real answer.
            if (r.path == "/api/Calendar.cfc")
                return "HTTP/1.1 " + status + " Moved\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            return LoopbackServer::response(200, "text/xml", rpcAnswer("moved"));
        });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        if (kind.isEmpty()) {
            QVERIFY2(o->ok, qPrintable(o->fault.reason));
            QCOMPARE(o->result, QStringLiteral("moved"));
            // The same envelope again.
            QCOMPARE(server->requests.last().body, server->requests.at(1).body);
        } else {
            QCOMPARE(SoapFault::kindName(o->fault.kind), kind);
        }
        // Both counts are exact, so a lost POST fails the test as much as an extra one.
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), posts);
        QCOMPARE(server->count("POST", "/api/Moved.cfc"), moved);
    }

    // Two values for an operation that takes seven. The client learns the number from the WSDL, so
    // the document is fetched first, and the mismatch has to be caught before the POST.
    void wrongArgumentCount()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("x")); });
        SoapSession session;
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), { "p", "g" }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Arguments"));
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), 0);
        QVERIFY(!o->fault.maybeDelivered);
    }

    // The connection fails at the WSDL fetch, which comes first, so the call itself cannot have
    // been delivered.
    void refusedConnection()
    {
        const ClosedPort closed;
        const quint16 port = closed.port();
        // Port 0 cannot be connected to. Going on with it would test something other than a
        // refused connection.
        QVERIFY(port != 0);
        SoapSession session;
        SoapClient client(&session, QStringLiteral("http://127.0.0.1:%1/api/Calendar.cfc?wsdl").arg(port));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Refused"));
        QVERIFY(!o->fault.maybeDelivered);
    }

    // Addresses that are not absolute http or https ones. No server is needed, since none of them
    // may lead to a request.
    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("relative") << QStringLiteral("/api/GetAbout.cfc?wsdl");
        QTest::newRow("empty") << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x.wsdl");
    }
    void onlyWebAddresses()
    {
        QFETCH(QString, address);
        SoapSession session;
        SoapClient client(&session, address);
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetAbout"), { "p", "g" }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Address"));
        // The address is turned down before a fetch is even begun, rather than after one has
        // failed.
        QCOMPARE(session.wsdlFetchCount(), 0);
    }

    // With an announced length the size is known from the headers. Without one the limit can be
    // noticed only by counting the bytes as they arrive, so both ways are tried, and the WSDL
    // download is held to the limit as well.
    void oversizedAnswer_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("inWsdl");
        QTest::newRow("announced envelope") << true << false;
        QTest::newRow("streamed envelope") << false << false;
        QTest::newRow("streamed wsdl") << false << true;
    }
    void oversizedAnswer()
    {
        QFETCH(bool, withLength);
        QFETCH(bool, inWsdl);
        // 50 MB of result text against the default limit.
        const QByteArray big = LoopbackServer::response(200, "text/xml", rpcAnswer(QByteArray(50 * 1024 * 1024, 'x')), withLength);
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        // Capturing the array by value costs little, because QByteArray shares its data until
        // someone changes it. With inWsdl set, the GET gets the huge body too and the call ends
        // there.
        server->setHandler([s, big, inWsdl](const LoopbackRequest &r) -> QByteArray {
            if (r.method == "GET" && !inWsdl)
                return LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", s->base()));
            return big;
        });
        SoapSession session;
        // Makes sure that it is the default limit that stops the answer, not one set elsewhere.
        QCOMPARE(session.maxResponseBytes(), SoapSession::DefaultMaxResponseBytes);
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        // A longer wait than in the other tests, because the server has some 52 million bytes to
        // send.
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 30000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("TooLarge"));
    }

    void smallerLimit()
    {
        auto server = rpcServer([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer(QByteArray(20000, 'y'))); });
        SoapSession session;
        // An answer of more than 20000 bytes against a limit of 12000. The limit covers the WSDL
        // as well, so a value below the size of that document would end the call before the answer
        // under test was requested.
        session.setMaxResponseBytes(12000);
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("TooLarge"));
    }

    // The session is destroyed at either of the two points where a call waits for the network:
    // before its WSDL has come, and after its POST has gone out.
    void sessionGoesAwayWithCallsInFlight_data()
    {
        QTest::addColumn<bool>("holdWsdl");
        QTest::newRow("waiting for the WSDL") << true;
        QTest::newRow("waiting for the answer") << false;
    }
    void sessionGoesAwayWithCallsInFlight()
    {
        QFETCH(bool, holdWsdl);
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        server->setHandler([s, holdWsdl](const LoopbackRequest &r) -> QByteArray {
            if (r.method == "GET" && !holdWsdl)
                return LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", s->base()));
            // Keeps the request open without an answer, so the calls are sure to be still in
            // flight when the session goes.
            return LoopbackServer::Hold;
        });
        auto session = std::make_unique<SoapSession>();
        SoapClient client(session.get(), server->url("/api/Calendar.cfc?wsdl"));
        auto a = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        auto b = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        // Both calls share one WSDL load, so holding it leaves a single request. Otherwise there
        // are three: that GET and one POST for each call. Waiting for the exact number fixes the
        // moment at which the session is destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(server->requests.size(), holdWsdl ? 1 : 3, 10000);
        session.reset(); // no crash, and no late signal
        QCoreApplication::processEvents();
        // The outcomes were still being watched when the session went, so neither success nor
        // failure may be reported for these calls.
        QVERIFY(!a->done);
        QVERIFY(!b->done);
    }

    // One limit covers the whole call, so it must run out in the same way whether the WSDL or the
    // answer is missing.
    void timeLimit_data()
    {
        QTest::addColumn<bool>("holdWsdl"); // else the WSDL comes and the call is never answered
        QTest::newRow("no answer to the call") << false;
        QTest::newRow("no WSDL document") << true;
    }
    void timeLimit()
    {
        QFETCH(bool, holdWsdl);
        // Turned off after the first call, so that the same server answers the second one
        // normally.
        bool hold = true;
        auto server = std::make_unique<LoopbackServer>();
        LoopbackServer *s = server.get();
        server->setHandler([s, holdWsdl, &hold](const LoopbackRequest &r) -> QByteArray {
            // Holds the WSDL just in the row that asks for it, and just until the flag is turned
            // off.
            if (r.method == "GET")
                return hold && holdWsdl ? LoopbackServer::Hold
                                        : LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", s->base()));
            return hold ? LoopbackServer::Hold : LoopbackServer::response(200, "text/xml", rpcAnswer("late"));
        });
        SoapSession session;
        QCOMPARE(session.callTimeoutMs(), SoapSession::DefaultCallTimeoutMs);
        // Set before the call is made: timedOutCallSendsNothingLater() shows that each call keeps
        // the limit in force when it began. 300 ms has to appear in the reason as "0.3 seconds".
        session.setCallTimeoutMs(300);
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        SoapCall *call = client.call(QStringLiteral("GetCalendar"), calendarArgs);
        QSignalSpy failed(call, &SoapCall::failed);
        QSignalSpy finished(call, &SoapCall::finished);
        auto o = CallOutcome::watch(call);
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Timeout"));
        QVERIFY2(o->fault.reason.contains(QStringLiteral("0.3 seconds")), qPrintable(o->fault.reason));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), holdWsdl ? 0 : 1);
        // With the WSDL held, no POST went out. With the answer held, the service did receive the
        // call and may have acted on it.
        QCOMPARE(o->fault.maybeDelivered, !holdWsdl);

        // Nothing of it sticks: a WSDL load that timed out is not pending any more.
        hold = false;
        auto again = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 10000);
        QVERIFY2(again->ok, qPrintable(again->fault.reason));
        QCOMPARE(again->result, QStringLiteral("late"));
        // If the first load timed out, the second call needs a new one, which makes two. If the
        // WSDL had arrived, it stayed cached although the call failed, and one GET is enough.
        QCOMPARE(server->count("GET", "/api/Calendar.cfc?wsdl"), holdWsdl ? 2 : 1);
    }

    void timedOutCallSendsNothingLater()
    {
        // The second call joins a WSDL load with a longer limit and times out first; the
        // document then arrives: only the first call is posted.
        auto server = std::make_unique<LoopbackServer>();
        server->setHandler([](const LoopbackRequest &r) -> QByteArray {
            if (r.method == "GET")
                return LoopbackServer::Hold;
            return LoopbackServer::response(200, "text/xml", rpcAnswer("first"));
        });
        SoapSession session;
        session.setCallTimeoutMs(60000);
        SoapClient client(&session, server->url("/api/Calendar.cfc?wsdl"));
        auto first = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        // Waits until the server holds the GET, so that the load is certainly under way, with the
        // long limit, before the second call is made.
        QTRY_COMPARE_WITH_TIMEOUT(server->requests.size(), 1, 10000);
        // Changes the limit for calls made from now on. The first keeps its 60 seconds, which the
        // check that it is still unfinished depends on.
        session.setCallTimeoutMs(100);
        SoapCall *call = client.call(QStringLiteral("GetCalendar"), calendarArgs);
        QSignalSpy failed(call, &SoapCall::failed);
        auto second = CallOutcome::watch(call);
        QTRY_VERIFY_WITH_TIMEOUT(second->done, 10000);
        QCOMPARE(SoapFault::kindName(second->fault.kind), QStringLiteral("Timeout"));
        // The second call's timeout must not end the shared load, because the first call is still
        // waiting for it.
        QVERIFY(!first->done);

        // Releases the held GET, and the document now arrives with one live call and one that has
        // already failed.
        server->answerHeld(LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", server->base())));
        QTRY_VERIFY_WITH_TIMEOUT(first->done, 10000);
        QVERIFY2(first->ok, qPrintable(first->fault.reason));
        QCOMPARE(first->result, QStringLiteral("first"));
        QCoreApplication::processEvents();
        // One POST, from the first call. The failed signal of the second must also still stand at
        // one, with no further report when the document came.
        QCOMPARE(server->count("POST", "/api/Calendar.cfc"), 1);
        QCOMPARE(failed.count(), 1);
    }

    // A client without a session still returns a call object, so callers need no special case. The
    // failure arrives through the event loop like any other, which is why watching the call after
    // call() has returned is enough.
    void withoutSession()
    {
        SoapClient client(nullptr, QStringLiteral("http://127.0.0.1:1/x?wsdl"));
        SoapCall *call = client.call(QStringLiteral("GetAbout"), { "p", "g" });
        QVERIFY(call);
        // Becomes null when the call is deleted. The check below allows some time for it, because
        // the deletion may come after the outcome.
        QPointer<SoapCall> alive(call);
        auto o = CallOutcome::watch(call);
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QVERIFY(!o->ok);
        QTRY_VERIFY(alive.isNull()); // deletes itself like every call
    }

    // Once the WSDL was fetched over https, the call must not go out over http, be it through the
    // declared service address or through a redirect. The third row has an http service address
    // too, but it is not used, so that call succeeds.
    void httpsServiceOnlyOverHttps_data()
    {
        QTest::addColumn<bool>("cleartextAddress"); // the https WSDL declares an http service address
        QTest::addColumn<bool>("postToWsdl");
        QTest::addColumn<bool>("redirectToHttp"); // the https service answers 307 to the http server
        QTest::newRow("http service address") << true << false << false;
        QTest::newRow("https service address") << false << false << false;
        QTest::newRow("posted to the https WSDL address") << true << true << false;
        QTest::newRow("redirected to http") << false << false << true;
    }
    void httpsServiceOnlyOverHttps()
    {
        QFETCH(bool, cleartextAddress);
        QFETCH(bool, postToWsdl);
        QFETCH(bool, redirectToHttp);
        // The plain server would show any request sent to it in the clear.
        LoopbackServer plain([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("leaked")); });
        TlsLoopbackServer tls;
        TlsLoopbackServer *t = &tls;
        tls.setHandler([t, &plain, cleartextAddress, redirectToHttp](const LoopbackRequest &r) -> QByteArray {
            // With cleartextAddress set, the document fetched over https names the plain server as
            // its service address.
            if (r.method == "GET")
                return LoopbackServer::response(200, "text/xml",
                                                fixture("rpc_encoded.wsdl", cleartextAddress ? plain.base() : t->base()));
            // The service address is https here, so the call is sent, and it is the service's
            // reply that points to the plain server.
            if (redirectToHttp)
                return "HTTP/1.1 307 Moved\r\nLocation: " + plain.base() + "/api/Calendar.cfc\r\nContent-Length: 0\r\n\r\n";
            return LoopbackServer::response(200, "text/xml", rpcAnswer("&lt;OK&gt;OK&lt;/OK&gt;"));
        });
        SoapSession session;
        QString error;
        // The test server's certificate has to be accepted first. Without it every row would end
        // as a Tls fault and say nothing about the addresses.
        QVERIFY2(session.setExtraCaCertificates(TlsLoopbackServer::tlsFile(), &error), qPrintable(error));
        SoapClient client(&session, tls.url("/api/Calendar.cfc?wsdl"));
        client.setPostToWsdl(postToWsdl);
        // A striking value in place of a weekday, so that it can be searched for in the fault's
        // reason below.
        const QString password = QStringLiteral("sign-up-secret");
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), { "p", "g", 12, 1, password, "Tuesday", "N" }));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        // Holds for every row, successful or not, and so is checked before the cases are told
        // apart.
        QCOMPARE(plain.requests.size(), 0);
        if (redirectToHttp) {
            QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Address"));
            // The WSDL fetch and the one POST that was answered with the redirect. The envelope is
            // not sent on.
            QCOMPARE(tls.requests.size(), 2);
        } else if (cleartextAddress && !postToWsdl) {
            QVERIFY(!o->ok);
            QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Address"));
            // The reason must name the address that was refused, but not repeat the arguments of
            // the call, which may be private.
            QVERIFY2(o->fault.reason.contains(QString::fromLatin1(plain.base())), qPrintable(o->fault.reason));
            QVERIFY(!o->fault.reason.contains(password));
            QVERIFY(!o->fault.maybeDelivered);
            QCOMPARE(tls.requests.size(), 1); // the WSDL fetch only
        } else {
            QVERIFY2(o->ok, qPrintable(o->fault.reason));
            QCOMPARE(o->result, QStringLiteral("<OK>OK</OK>"));
            QCOMPARE(tls.requests.size(), 2);
            QCOMPARE(tls.requests.at(1).method, QByteArray("POST"));
        }
    }

    // The opposite mix to the test before: moving from http to https is allowed, and it is the
    // certificate that stops the call.
    void untrustedServiceGetsNothing()
    {
        // The WSDL comes over http and declares an https service whose certificate the
        // session does not trust: the handshake fails before any byte of the request.
        TlsLoopbackServer tls([](const LoopbackRequest &) { return LoopbackServer::response(200, "text/xml", rpcAnswer("x")); });
        LoopbackServer server([&tls](const LoopbackRequest &) {
            return LoopbackServer::response(200, "text/xml", fixture("rpc_encoded.wsdl", tls.base()));
        });
        SoapSession session; // system authorities only
        SoapClient client(&session, server.url("/api/Calendar.cfc?wsdl"));
        auto o = CallOutcome::watch(client.call(QStringLiteral("GetCalendar"), calendarArgs));
        QTRY_VERIFY_WITH_TIMEOUT(o->done, 10000);
        QCOMPARE(SoapFault::kindName(o->fault.kind), QStringLiteral("Tls"));
        QVERIFY(!o->fault.maybeDelivered);
        // The handler would have answered with success, so an empty list shows that no request got
        // through the failed handshake.
        QCOMPARE(tls.requests.size(), 0);
    }

    // Tries a file that does not exist and one that exists but holds a WSDL instead of a
    // certificate. Either must be reported as an error and leave the session as it was.
    void extraCaFile()
    {
        SoapSession session;
        QString error;
        QVERIFY(!session.setExtraCaCertificates(QStringLiteral("/nonexistent/ca.pem"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!session.setExtraCaCertificates(QStringLiteral(ZELTO_TEST_DATA_DIR "/rpc_encoded.wsdl"), &error));
        QVERIFY(session.extraCaCertificates().isEmpty());
        // A failed load must not weaken the session: servers' certificates are still checked.
        QCOMPARE(session.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    }
};

// Runs the tests with a QCoreApplication, which provides the event loop without needing a display.
// The moc include below is needed because the Q_OBJECT class is defined in a source file, and it
// must come after the class.
QTEST_GUILESS_MAIN(TestSoapClient)
#include "tst_soapclient.moc"
