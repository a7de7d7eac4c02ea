// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// WSDL reading and envelope building/reading, without a network. Requests are checked
// with Qt's namespace-aware stream reader, independently of the client's own parser.

#include "services/soapenvelope.h"
#include "services/wsdl.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Turns descriptions and canned answers into test data, runs them through WsdlDocument and
// SoapEnvelope, and compares what comes out field by field. Descriptions come from data files, in
// which the address placeholder is filled in here, or from the inline constants below. The request
// tests share one path: parse a description, look up an operation by name, build a request from
// positional arguments, then flatten the bytes with elementsOf and check elements by index. The
// answer tests skip the description and hand raw bytes to parseResponse, expecting either a result
// or a classified fault. The test slots share no state, since each parses its own copy of the
// description, so they can run alone or in any order.
QByteArray fixture(const char *name, const QByteArray &address = "http://127.0.0.1:8080")
{
    QFile f(QStringLiteral(ZELTO_TEST_DATA_DIR "/") + QLatin1String(name));
    // A missing data file aborts the whole run instead of failing one test, because an empty
    // description would otherwise surface as a misleading parse error.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    // All occurrences of the placeholder are replaced, so a description with several ports gets
    // the same host in each address. A file without the placeholder passes through unchanged.
    return f.readAll().replace("@ADDRESS@", address);
}

// One start tag of a request, flattened out of the tree. Nesting survives only in the path, so two
// siblings of the same name have equal paths and are told apart by their position in the list.
struct Element
{
    QString path; ///< local names from the root, joined by '/'
    // Empty when the element is in no namespace, which is how the tests recognise unqualified
    // children.
    QString ns;
    QXmlStreamAttributes attributes;
    // The element's own character data after decoding. Text inside a child element is stored with
    // that child, not here.
    QString text;
};

/// Every element of a document, in document order, as Qt's reader sees it.
QList<Element> elementsOf(const QByteArray &xml)
{
    QList<Element> out;
    QStringList stack;
    // Indexes into the output list for the elements still open, innermost last. Indexes stay valid
    // when appending reallocates the list, which pointers to its elements would not.
    QList<qsizetype> open;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            stack << r.name().toString();
            // The name was pushed just before, so the path includes the element itself: with
            // Envelope and Body on the stack it reads "Envelope/Body". An entry is appended at its
            // start tag, which gives document order.
            out.append({ stack.join(u'/'), r.namespaceUri().toString(), r.attributes(), {} });
            open << out.size() - 1;
        } else if (r.isCharacters() && !open.isEmpty()) {
            // Text is appended rather than assigned because the reader may deliver one run in
            // several pieces, for example around a child element. The check for an open element
            // keeps last() from being called on an empty list.
            out[open.last()].text += r.text();
        } else if (r.isEndElement()) {
            // Both stacks grow at a start tag and shrink at an end tag, so they have the same
            // depth throughout. Text after a closed child therefore goes back to its parent.
            stack.removeLast();
            open.removeLast();
        }
    }
    if (r.hasError())
        qWarning() << "request not well-formed:" << r.errorString();
    // A request that is not well-formed yields an empty list, not the elements read so far.
    // Callers compare the size first, and since a failed QCOMPARE leaves the test function, their
    // indexing below it is not reached.
    return r.hasError() ? QList<Element>() : out;
}

// Gives the xsi:type value as written, prefix included, such as "xsd:string". The attribute is
// looked up by namespace, so the prefix chosen for xsi does not matter, but the prefix inside the
// value is left unresolved. Empty when the attribute is absent.
QString xsiType(const Element &e)
{
    return e.attributes.value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")).toString();
}

// Wraps a body in a SOAP 1.1 envelope without escaping it, so callers can pass broken markup on
// purpose and can use the soapenv prefix inside it. There is no XML declaration in front, which
// lets a test prepend a DOCTYPE and still have a legal prolog.
QByteArray envelope11(const QByteArray &body)
{
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soapenv:Body>" + body + "</soapenv:Body></soapenv:Envelope>";
}

/// An rpc/literal description whose message lists its parts in another order than the
/// operation's parameterOrder, the signature of the call.
const char *const RpcLiteralWsdl =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
    "xmlns:xsd='http://www.w3.org/2001/XMLSchema' xmlns:tns='urn:zelto:contact' targetNamespace='urn:zelto:contact'>"
    "<message name='UpdateStandingOrdersRequest'>"
    "<part name='location' type='xsd:int'/>"
    "<part name='orderxml' type='xsd:string'/>"
    "<part name='produce' type='xsd:string'/>"
    "<part name='grocery' type='xsd:string'/>"
    "</message>"
    "<message name='UpdateStandingOrdersResponse'><part name='result' type='xsd:string'/></message>"
    "<portType name='Standing'>"
    "<operation name='UpdateStandingOrders' parameterOrder='produce  grocery\n"
    "        location orderxml result'>"
    "<input message='tns:UpdateStandingOrdersRequest'/>"
    "<output message='tns:UpdateStandingOrdersResponse'/>"
    "</operation>"
    "</portType>"
    "<binding name='StandingBinding' type='tns:Standing'>"
    "<soap:binding style='rpc' transport='http://schemas.xmlsoap.org/soap/http'/>"
    "<operation name='UpdateStandingOrders'>"
    "<soap:operation soapAction='urn:zelto:contact#UpdateStandingOrders'/>"
    "<input><soap:body use='literal' namespace='urn:zelto:standing'/></input>"
    "<output><soap:body use='literal' namespace='urn:zelto:standing'/></output>"
    "</operation>"
    "</binding>"
    "<service name='StandingService'>"
    "<port name='StandingPort' binding='tns:StandingBinding'><soap:address location='http://127.0.0.1:8080/standing'/></port>"
    "</service>"
    "</definitions>";

/// A document/literal wrapped description in another common shape: WSDL elements in
/// the default namespace, a schema whose local elements are unqualified (the
/// elementFormDefault default), a wrapper element typed by a named complex type that
/// extends a base type, a child referring to a global element of a second schema
/// (qualified there, written with the XML Schema namespace as its default), one child
/// qualified by its form attribute, and a schema without a target namespace.
const char *const WrappedWsdl =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
    "xmlns:soap12='http://schemas.xmlsoap.org/wsdl/soap12/' xmlns:tns='http://orders.zelto.test/' "
    "xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='http://orders.zelto.test/' name='OrderService'>"
    "<types>"
    "<xs:schema targetNamespace='http://orders.zelto.test/' xmlns:c='urn:zelto:common' version='1.0'>"
    "<xs:import namespace='urn:zelto:common'/>"
    "<xs:element name='UpdateOrders' type='tns:UpdateOrders'/>"
    "<xs:element name='UpdateOrdersResponse' type='tns:UpdateOrdersResponse'/>"
    "<xs:complexType name='Credentialed'><xs:sequence>"
    "<xs:element ref='c:produce'/>"
    "<xs:element name='grocery' type='xs:string' minOccurs='0'/>"
    "</xs:sequence></xs:complexType>"
    "<xs:complexType name='UpdateOrders'><xs:complexContent><xs:extension base='tns:Credentialed'><xs:sequence>"
    "<xs:element name='location' type='xs:int'/>"
    "<xs:element name='orderxml' type='xs:string' minOccurs='0' form='qualified'/>"
    "</xs:sequence></xs:extension></xs:complexContent></xs:complexType>"
    "<xs:element name='GetLegal'><xs:complexType><xs:complexContent><xs:restriction base='tns:Credentialed'><xs:sequence>"
    "<xs:element ref='c:produce'/>"
    "<xs:element name='grocery' type='xs:string'/>"
    "</xs:sequence></xs:restriction></xs:complexContent></xs:complexType></xs:element>"
    "<xs:group name='Customer'><xs:sequence>"
    "<xs:element name='custcode' type='xs:string'/><xs:element name='custid' type='xs:int'/>"
    "</xs:sequence></xs:group>"
    "<xs:element name='GetStandingOrdersID'><xs:complexType><xs:sequence>"
    "<xs:element name='produce' type='xs:string'/><xs:element name='grocery' type='xs:string'/>"
    "<xs:group ref='tns:Customer'/>"
    "<xs:element name='orderweekid' type='xs:int'/>"
    "</xs:sequence></xs:complexType></xs:element>"
    "<xs:complexType name='UpdateOrdersResponse'><xs:sequence>"
    "<xs:element name='return' type='xs:string' minOccurs='0'/>"
    "</xs:sequence></xs:complexType>"
    "</xs:schema>"
    "<schema xmlns='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:zelto:common' elementFormDefault='qualified'>"
    "<element name='produce' type='string'/>"
    "</schema>"
    "<xs:schema elementFormDefault='qualified'>"
    "<xs:element name='GetContactInfo'><xs:complexType><xs:sequence>"
    "<xs:element name='location' type='xs:int'/>"
    "</xs:sequence></xs:complexType></xs:element>"
    "</xs:schema>"
    "</types>"
    "<message name='UpdateOrders'><part name='parameters' element='tns:UpdateOrders'/></message>"
    "<message name='UpdateOrdersResponse'><part name='parameters' element='tns:UpdateOrdersResponse'/></message>"
    "<message name='GetLegal'><part name='parameters' element='tns:GetLegal'/></message>"
    "<message name='GetStandingOrdersID'><part name='parameters' element='tns:GetStandingOrdersID'/></message>"
    "<message name='GetContactInfo'><wsdl:part xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' xmlns='' name='parameters' element='GetContactInfo'/></message>"
    "<portType name='Orders'>"
    "<operation name='UpdateOrders'><input message='tns:UpdateOrders'/><output message='tns:UpdateOrdersResponse'/></operation>"
    "<operation name='GetContactInfo'><input message='tns:GetContactInfo'/></operation>"
    "<operation name='GetLegal'><input message='tns:GetLegal'/></operation>"
    "<operation name='GetStandingOrdersID'><input message='tns:GetStandingOrdersID'/></operation>"
    "</portType>"
    "<binding name='OrdersPortBinding' type='tns:Orders'>"
    "<soap:binding transport='http://schemas.xmlsoap.org/soap/http' style='document'/>"
    "<operation name='UpdateOrders'><soap:operation soapAction=''/>"
    "<input><soap:body use='literal'/></input><output><soap:body use='literal'/></output></operation>"
    "<operation name='GetContactInfo'><soap:operation soapAction='urn:contact'/>"
    "<input><soap:body use='literal'/></input></operation>"
    "<operation name='GetLegal'><soap:operation soapAction=''/><input><soap:body use='literal'/></input></operation>"
    "<operation name='GetStandingOrdersID'><soap:operation soapAction=''/><input><soap:body use='literal'/></input></operation>"
    "</binding>"
    "<binding name='OrdersPortBinding12' type='tns:Orders'>"
    "<soap12:binding transport='http://schemas.xmlsoap.org/soap/http'/>"
    "<operation name='UpdateOrders'><soap12:operation soapAction='urn:update'/>"
    "<input><soap12:body use='literal'/></input><output><soap12:body use='literal'/></output></operation>"
    "</binding>"
    "<service name='OrderService'>"
    "<port name='OrdersPort' binding='tns:OrdersPortBinding'><soap:address location='http://127.0.0.1:8080/orders'/></port>"
    "<port name='OrdersPort12' binding='tns:OrdersPortBinding12'><soap12:address location='http://127.0.0.1:8080/orders12'/></port>"
    "</service>"
    "</definitions>";

/// document/literal operations that are not wrapped: several element parts, one part
/// whose element has a simple type although it is named after the operation, one whose
/// element is named otherwise, and an element of a schema without a target namespace.
const char *const BareWsdl =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<wsdl:definitions xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' "
    "xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:tns='urn:zelto:region' targetNamespace='urn:zelto:region'>"
    "<wsdl:types>"
    "<xs:schema targetNamespace='urn:zelto:region' elementFormDefault='qualified'>"
    "<xs:element name='produce' type='xs:string'/>"
    "<xs:element name='location' type='xs:int'/>"
    "<xs:element name='Echo' type='xs:string'/>"
    "<xs:element name='token' type='xs:string'/>"
    "</xs:schema>"
    "<xs:schema><xs:element name='note' type='xs:string'/></xs:schema>"
    "</wsdl:types>"
    "<wsdl:message name='SetRegionIn'><wsdl:part name='p1' element='tns:produce'/>"
    "<wsdl:part name='p2' element='tns:location'/></wsdl:message>"
    "<wsdl:message name='EchoIn'><wsdl:part name='text' element='tns:Echo'/></wsdl:message>"
    "<wsdl:message name='PingIn'><wsdl:part name='body' element='tns:token'/></wsdl:message>"
    "<wsdl:message name='NoteIn'><wsdl:part name='body' element='note'/></wsdl:message>"
    "<wsdl:portType name='Region'>"
    "<wsdl:operation name='SetRegion'><wsdl:input message='tns:SetRegionIn'/></wsdl:operation>"
    "<wsdl:operation name='Echo'><wsdl:input message='tns:EchoIn'/></wsdl:operation>"
    "<wsdl:operation name='Ping'><wsdl:input message='tns:PingIn'/></wsdl:operation>"
    "<wsdl:operation name='Note'><wsdl:input message='tns:NoteIn'/></wsdl:operation>"
    "</wsdl:portType>"
    "<wsdl:binding name='RegionBinding' type='tns:Region'>"
    "<soap:binding style='document' transport='http://schemas.xmlsoap.org/soap/http'/>"
    "<wsdl:operation name='SetRegion'><soap:operation soapAction='urn:set'/><wsdl:input><soap:body use='literal'/></wsdl:input></wsdl:operation>"
    "<wsdl:operation name='Echo'><soap:operation soapAction='urn:echo'/><wsdl:input><soap:body use='literal'/></wsdl:input></wsdl:operation>"
    "<wsdl:operation name='Ping'><soap:operation soapAction='urn:ping'/><wsdl:input><soap:body use='literal'/></wsdl:input></wsdl:operation>"
    "<wsdl:operation name='Note'><soap:operation soapAction='urn:note'/><wsdl:input><soap:body use='literal'/></wsdl:input></wsdl:operation>"
    "</wsdl:binding>"
    "<wsdl:service name='RegionService'><wsdl:port name='RegionPort' binding='tns:RegionBinding'>"
    "<soap:address location='http://127.0.0.1:8080/region'/></wsdl:port></wsdl:service>"
    "</wsdl:definitions>";

} // namespace

// Qt Test calls the private slots as test functions. A slot whose name ends in _data fills a table
// first, and the slot without that suffix then runs once per row, reading the columns with QFETCH
// by name and type.
class TestSoapWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reads an rpc/encoded description and checks what the request builder later depends on:
    // style, use, encoding style, body namespace, action and the ordered, typed parts. Three
    // operations cover explicit values and the defaults for omitted ones.
    void rpcEncodedWsdl()
    {
        WsdlDocument::Error error;
        const auto wsdl = WsdlDocument::parse(fixture("rpc_encoded.wsdl"), &error);
        QVERIFY(wsdl);
        QCOMPARE(wsdl->targetNamespace, QStringLiteral("http://calendar.api.test"));
        QCOMPARE(wsdl->soapAddress, QStringLiteral("http://127.0.0.1:8080/api/Calendar.cfc"));
        QCOMPARE(wsdl->version, WsdlDocument::SoapVersion::Soap11);
        const WsdlOperation *op = wsdl->operation(QStringLiteral("GetCalendar"));
        QVERIFY(op);
        QCOMPARE(op->style, WsdlOperation::Style::Rpc);
        QCOMPARE(op->use, WsdlOperation::Use::Encoded);
        QCOMPARE(op->encodingStyle, QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
        QCOMPARE(op->bodyNamespace, QStringLiteral("http://calendar.api.test"));
        QCOMPARE(op->soapAction, QString());
        QStringList names;
        for (const WsdlPart &p : op->parts)
            names << p.name;
        // Order matters as much as the names, because buildRequest pairs arguments with parts by
        // position.
        QCOMPARE(names, QStringList({ "produce", "grocery", "CustID", "Location", "DeliveryDay", "DefaultDeliveryDay", "ExpressAvail" }));
        // The type is held as namespace plus local name, with the description's prefix already
        // resolved. The outer parentheses are needed because the preprocessor would split the
        // macro argument at the comma inside the braces.
        QCOMPARE(op->parts.at(2).type, (WsdlQName { "http://www.w3.org/2001/XMLSchema", "double" }));
        const WsdlOperation *contact = wsdl->operation(QStringLiteral("GetContactInfo"));
        QVERIFY(contact);
        QCOMPARE(contact->soapAction, QStringLiteral("urn:GetContactInfo"));
        // This operation names its own namespace on the body, so it must win over the target
        // namespace that GetCalendar ends up with.
        QCOMPARE(contact->bodyNamespace, QStringLiteral("urn:contact"));
        QCOMPARE(contact->parts.size(), 1);
        // No namespace on soap:body: the target namespace; no encodingStyle: SOAP encoding.
        const WsdlOperation *echo = wsdl->operation(QStringLiteral("EchoDoc"));
        QVERIFY(echo);
        QCOMPARE(echo->bodyNamespace, QStringLiteral("http://calendar.api.test"));
        QCOMPARE(echo->encodingStyle, QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
        // A type defined by the description itself resolves to the target namespace instead of the
        // XML Schema one. rpcEncodedCustomType relies on this to check the prefix declaration.
        QCOMPARE(echo->parts.at(0).type, (WsdlQName { "http://calendar.api.test", "DocumentText" }));
        QVERIFY(!wsdl->operation(QStringLiteral("getcalendar"))); // names are case-sensitive
    }

    // Reads a document/literal description in which the message has a wrapper element. The parts
    // are then the wrapper's children, so nine arguments are expected for GetProductsLtd, and each
    // part records whether it is qualified.
    void documentLiteralWsdl()
    {
        const auto wsdl = WsdlDocument::parse(fixture("doc_literal.wsdl"));
        QVERIFY(wsdl);
        // The SOAP 1.1 port wins over the SOAP 1.2 one listed first; HTTP ports are skipped.
        QCOMPARE(wsdl->version, WsdlDocument::SoapVersion::Soap11);
        QCOMPARE(wsdl->soapAddress, QStringLiteral("http://127.0.0.1:8080/svc/Products.asmx"));
        const WsdlOperation *op = wsdl->operation(QStringLiteral("GetProductsLtd"));
        QVERIFY(op);
        QCOMPARE(op->style, WsdlOperation::Style::Document);
        QCOMPARE(op->use, WsdlOperation::Use::Literal);
        QCOMPARE(op->soapAction, QStringLiteral("urn:zelto:products/GetProductsLtd"));
        // A non-empty wrapper is what separates this form from the bare one, where
        // documentLiteralBareRequest expects it to be empty.
        QCOMPARE(op->wrapper, (WsdlQName { "urn:zelto:products", "GetProductsLtd" }));
        QCOMPARE(op->parts.size(), 9);
        QCOMPARE(op->parts.at(2).name, QStringLiteral("Location"));
        QVERIFY(op->parts.at(2).qualified);
        QCOMPARE(op->parts.at(2).ns, QStringLiteral("urn:zelto:products"));
        QCOMPARE(op->parts.at(8).name, QStringLiteral("PriceLevel"));
        // A named complex type, with one child made unqualified by its form attribute.
        const WsdlOperation *about = wsdl->operation(QStringLiteral("GetAbout"));
        QVERIFY(about);
        QCOMPARE(about->parts.size(), 2);
        QVERIFY(about->parts.at(0).qualified);
        // The flag is kept per part, not per operation. documentLiteralRequest checks that the
        // same child is then written in no namespace.
        QVERIFY(!about->parts.at(1).qualified);
    }

    // Complements documentLiteralWsdl: the same description with its preferred port cut out must
    // fall back to the SOAP 1.2 port, including that port's address, and still offer the
    // operation.
    void soap12OnlyWsdl()
    {
        QByteArray data = fixture("doc_literal.wsdl");
        // Drop the SOAP 1.1 port: the SOAP 1.2 one is taken.
        const qsizetype from = data.indexOf("<wsdl:port name=\"ProductsSoap\"");
        // The search starts at the port being removed, so it finds that port's own closing tag and
        // not an earlier one. Adding the tag's length makes the range end behind it, leaving
        // well-formed XML.
        const qsizetype to = data.indexOf("</wsdl:port>", from) + qsizetype(strlen("</wsdl:port>"));
        data.remove(from, to - from);
        const auto wsdl = WsdlDocument::parse(data);
        QVERIFY(wsdl);
        QCOMPARE(wsdl->version, WsdlDocument::SoapVersion::Soap12);
        QCOMPARE(wsdl->soapAddress, QStringLiteral("http://127.0.0.1:8080/svc/Products12.asmx"));
        QVERIFY(wsdl->operation(QStringLiteral("GetProductsLtd")));
    }

    // One row per reason for refusing a description. The error values are stored as plain int, and
    // the test compares them as int, so a failure prints numbers rather than enumerator names.
    void badWsdl_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("error");
        // Well-formed XML with the wrong root element, as opposed to the next two rows, which
        // cannot be read as XML at all.
        QTest::newRow("html") << QByteArray("<html><body>Not here</body></html>") << int(WsdlDocument::Error::NotWsdl);
        QTest::newRow("garbage") << QByteArray("\x01\x02 not xml <<<") << int(WsdlDocument::Error::NotXml);
        QTest::newRow("empty") << QByteArray() << int(WsdlDocument::Error::NotXml);
        QByteArray dtd = fixture("rpc_encoded.wsdl");
        // The declaration goes directly before the root element, the last place where a DOCTYPE is
        // legal. The entity is declared but not referred to, so the row shows that the declaration
        // alone is enough for a refusal.
        dtd.insert(dtd.indexOf("<wsdl:definitions"), "<!DOCTYPE wsdl:definitions [<!ENTITY a \"aaaaaaaaaa\">]>");
        QTest::newRow("dtd") << dtd << int(WsdlDocument::Error::Dtd);
        // The root element is right and the document is well-formed, but there is no service to
        // take an address from.
        QTest::newRow("no service") << QByteArray("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"/>")
                                    << int(WsdlDocument::Error::NoService);
        // A thousand nested elements below the root, all closed again. Because the markup
        // balances, nesting depth is the only thing wrong with it, and the parser must report that
        // rather than a syntax error.
        QByteArray deep = "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\">";
        for (int i = 0; i < 1000; ++i)
            deep += "<a>";
        for (int i = 0; i < 1000; ++i)
            deep += "</a>";
        deep += "</definitions>";
        QTest::newRow("deep") << deep << int(WsdlDocument::Error::TooDeep);
    }
    void badWsdl()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, error);
        // Starts as None, which no row expects, so a parser that fails without setting the error
        // is caught by the comparison below.
        WsdlDocument::Error e = WsdlDocument::Error::None;
        QString text;
        QVERIFY(!WsdlDocument::parse(data, &e, &text));
        QCOMPARE(int(e), error);
        // A refusal must also come with a readable message, whichever error code it has.
        QVERIFY(!text.isEmpty());
    }

    // Builds an rpc/encoded request and checks it element by element: envelope, body, operation
    // element with its encoding style, then one typed accessor per part.
    void rpcEncodedRequest()
    {
        const auto wsdl = WsdlDocument::parse(fixture("rpc_encoded.wsdl"));
        QVERIFY(wsdl);
        const WsdlOperation *op = wsdl->operation(QStringLiteral("GetCalendar"));
        // Arguments are matched to the parts by position. The mix covers markup characters, whole
        // numbers given for a part typed double, a fraction, outer spaces and a line break.
        const QVariantList args { "p&q<1>", "g", 4711, 3, " Tuesday ", "Line1\r\nLine2", 2.5 };
        const QList<Element> e = elementsOf(SoapEnvelope::buildRequest(*wsdl, *op, args));
        // Three fixed elements (Envelope, Body and the operation) come before the parts, and no
        // Header is written. The first part therefore sits at index 3 here and in the other tests
        // that add 3.
        QCOMPARE(e.size(), 3 + 7);
        QCOMPARE(e[0].path, QStringLiteral("Envelope"));
        QCOMPARE(e[0].ns, QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
        QCOMPARE(e[1].path, QStringLiteral("Envelope/Body"));
        QCOMPARE(e[2].path, QStringLiteral("Envelope/Body/GetCalendar"));
        QCOMPARE(e[2].ns, QStringLiteral("http://calendar.api.test"));
        // The attribute is looked up in the envelope's namespace, so an unqualified encodingStyle
        // would not satisfy the check.
        QCOMPARE(e[2].attributes.value(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("encodingStyle")).toString(),
                 QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
        const QStringList names { "produce", "grocery", "CustID", "Location", "DeliveryDay", "DefaultDeliveryDay", "ExpressAvail" };
        // What a receiver must see after decoding. A raw carriage return would be normalised by
        // any XML reader, turning "\r\n" into "\n", so this text survives only if the builder
        // writes the carriage return as a character reference.
        const QStringList texts { "p&q<1>", "g", "4711", "3", " Tuesday ", "Line1\r\nLine2", "2.5" };
        for (int i = 0; i < 7; ++i) {
            const Element &part = e[3 + i];
            QCOMPARE(part.path, QStringLiteral("Envelope/Body/GetCalendar/") + names[i]);
            QCOMPARE(part.ns, QString()); // rpc accessors are unqualified
            QCOMPARE(part.text, texts[i]);
        }
        // xsi:type names the WSDL's types through prefixes the reader resolves.
        QCOMPARE(xsiType(e[3]), QStringLiteral("xsd:string"));
        // Index 5 is the third part, CustID. Its argument was the integer 4711, yet the type reads
        // double: it is taken from the description, not from the kind of value passed in.
        QCOMPARE(xsiType(e[5]), QStringLiteral("xsd:double"));
    }

    // A part whose type the description defines itself needs a prefix of its own in xsi:type,
    // bound to the right namespace. The same request also shows a whole XML document being carried
    // as escaped text.
    void rpcEncodedCustomType()
    {
        const auto wsdl = WsdlDocument::parse(fixture("rpc_encoded.wsdl"));
        const WsdlOperation *op = wsdl->operation(QStringLiteral("EchoDoc"));
        const QString doc = QStringLiteral("<salesorders><orders a=\"1\">&amp;</orders></salesorders>");
        const QByteArray request = SoapEnvelope::buildRequest(*wsdl, *op, { doc });
        const QList<Element> e = elementsOf(request);
        QCOMPARE(e.size(), 4);
        QCOMPARE(e[3].text, doc); // a document travels as text, unchanged
        const QString type = xsiType(e[3]);
        QVERIFY(type.endsWith(QLatin1String(":DocumentText")));
        // The prefix is the builder's choice, so the test reads it from the attribute instead of
        // assuming a name.
        const QString prefix = type.section(u':', 0, 0);
        // The declaration is searched for in the raw bytes because the stream reader consumes
        // namespace declarations and does not list them among the attributes.
        QVERIFY(request.contains("xmlns:" + prefix.toUtf8() + "=\"http://calendar.api.test\""));
    }

    // Builds wrapped document/literal requests, one with a fully qualified set of children and one
    // that mixes qualified and unqualified children.
    void documentLiteralRequest()
    {
        const auto wsdl = WsdlDocument::parse(fixture("doc_literal.wsdl"));
        const WsdlOperation *op = wsdl->operation(QStringLiteral("GetProductsLtd"));
        const QVariantList args { "p", "g", 1, 999, "2026-12-24", "SP", 1, 200, "R" };
        const QByteArray request = SoapEnvelope::buildRequest(*wsdl, *op, args);
        // With literal use the schema alone defines the types, so neither encoding style nor type
        // attributes may leak in from the encoded path. The search covers the raw bytes and so the
        // whole request.
        QVERIFY(!request.contains("encodingStyle"));
        QVERIFY(!request.contains("xsi:type="));
        const QList<Element> e = elementsOf(request);
        QCOMPARE(e.size(), 3 + 9);
        QCOMPARE(e[2].path, QStringLiteral("Envelope/Body/GetProductsLtd"));
        QCOMPARE(e[2].ns, QStringLiteral("urn:zelto:products"));
        // Index 6 is the fourth part, since 3 + 3 = 6, and so must carry the fourth argument, 999.
        QCOMPARE(e[6].path, QStringLiteral("Envelope/Body/GetProductsLtd/SubCategory"));
        QCOMPARE(e[6].ns, QStringLiteral("urn:zelto:products"));
        QCOMPARE(e[6].text, QStringLiteral("999"));
        QCOMPARE(e[11].text, QStringLiteral("R"));

        const WsdlOperation *about = wsdl->operation(QStringLiteral("GetAbout"));
        const QList<Element> a = elementsOf(SoapEnvelope::buildRequest(*wsdl, *about, { "p", "g" }));
        QCOMPARE(a.size(), 5);
        QCOMPARE(a[3].ns, QStringLiteral("urn:zelto:products"));
        QCOMPARE(a[4].path, QStringLiteral("Envelope/Body/GetAbout/grocery"));
        // The wrapper and the first child are in the products namespace but this child is in none.
        // If the builder declared that namespace as the default on the wrapper and did not undo it
        // here, the child would inherit it.
        QCOMPARE(a[4].ns, QString());
    }

    // Checks that the parts follow the operation's parameterOrder and not the order of the
    // message, first in the parsed operation and then in the request built from it.
    void rpcParameterOrder()
    {
        const auto wsdl = WsdlDocument::parse(RpcLiteralWsdl);
        QVERIFY(wsdl);
        const WsdlOperation *op = wsdl->operation(QStringLiteral("UpdateStandingOrders"));
        QVERIFY(op);
        QCOMPARE(op->style, WsdlOperation::Style::Rpc);
        QCOMPARE(op->use, WsdlOperation::Use::Literal);
        QStringList names;
        for (const WsdlPart &p : op->parts)
            names << p.name;
        // The message lists location first, while parameterOrder starts with produce. The name
        // result in that list belongs to the response and must not become a request part. The
        // double space and the line break in the attribute must not produce empty names either.
        QCOMPARE(names, QStringList({ "produce", "grocery", "location", "orderxml" }));

        // Given in the order of parameterOrder. Pairing them with the message order instead would
        // put "p" into location.
        const QVariantList args { "p", "g", 4, "<standing/>" };
        const QByteArray request = SoapEnvelope::buildRequest(*wsdl, *op, args);
        QVERIFY(!request.contains("encodingStyle"));
        QVERIFY(!request.contains("xsi:type="));
        const QList<Element> e = elementsOf(request);
        QCOMPARE(e.size(), 3 + 4);
        QCOMPARE(e[2].path, QStringLiteral("Envelope/Body/UpdateStandingOrders"));
        // Comes from the namespace attribute on soap:body, which deliberately differs from the
        // target namespace urn:zelto:contact.
        QCOMPARE(e[2].ns, QStringLiteral("urn:zelto:standing"));
        const QStringList texts { "p", "g", "4", "<standing/>" };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(e[3 + i].path, QStringLiteral("Envelope/Body/UpdateStandingOrders/") + names[i]);
            QCOMPARE(e[3 + i].ns, QString());
            QCOMPARE(e[3 + i].text, texts[i]);
        }
    }

    // Covers a schema in which the namespace must be decided child by child, then an operation
    // whose element belongs to a schema without a target namespace.
    void documentLiteralUnqualifiedRequest()
    {
        const auto wsdl = WsdlDocument::parse(WrappedWsdl);
        QVERIFY(wsdl);
        QCOMPARE(wsdl->version, WsdlDocument::SoapVersion::Soap11);
        QCOMPARE(wsdl->soapAddress, QStringLiteral("http://127.0.0.1:8080/orders"));
        const WsdlOperation *op = wsdl->operation(QStringLiteral("UpdateOrders"));
        QVERIFY(op);
        QCOMPARE(op->style, WsdlOperation::Style::Document);
        QCOMPARE(op->use, WsdlOperation::Use::Literal);
        QCOMPARE(op->wrapper, (WsdlQName { "http://orders.zelto.test/", "UpdateOrders" }));
        // The SOAP 1.2 binding gives this operation the action urn:update, so an empty action also
        // shows that the details came from the SOAP 1.1 binding.
        QCOMPARE(op->soapAction, QString());

        const QString order = QStringLiteral("<salesorders><orders>&amp;</orders></salesorders>");
        const QVariantList args { "p", " g ", 2, order };
        const QByteArray request = SoapEnvelope::buildRequest(*wsdl, *op, args);
        QVERIFY(!request.contains("encodingStyle"));
        QVERIFY(!request.contains("xsi:type="));
        const QList<Element> e = elementsOf(request);
        QCOMPARE(e.size(), 3 + 4);
        QCOMPARE(e[0].ns, QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
        QCOMPARE(e[2].path, QStringLiteral("Envelope/Body/UpdateOrders"));
        QCOMPARE(e[2].ns, QStringLiteral("http://orders.zelto.test/"));
        // Base type's children first; each in the namespace its declaration gives it.
        const QStringList names { "produce", "grocery", "location", "orderxml" };
        // In order: produce refers to a global element of the other schema, grocery and location
        // are local and unqualified by default, and orderxml is qualified by its form attribute.
        // An empty string compares equal to a null one, so it stands for no namespace here.
        const QStringList namespaces { "urn:zelto:common", "", "", "http://orders.zelto.test/" };
        const QStringList texts { "p", " g ", "2", order };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(e[3 + i].path, QStringLiteral("Envelope/Body/UpdateOrders/") + names[i]);
            QCOMPARE(e[3 + i].ns, namespaces[i]);
            QCOMPARE(e[3 + i].text, texts[i]);
        }

        // A schema without a target namespace: wrapper and child are in no namespace,
        // whatever elementFormDefault says.
        const WsdlOperation *contact = wsdl->operation(QStringLiteral("GetContactInfo"));
        QVERIFY(contact);
        QCOMPARE(contact->soapAction, QStringLiteral("urn:contact"));
        const QList<Element> c = elementsOf(SoapEnvelope::buildRequest(*wsdl, *contact, { 8 }));
        // Three fixed elements plus one child, so even without a namespace the operation is still
        // treated as wrapped.
        QCOMPARE(c.size(), 3 + 1);
        QCOMPARE(c[2].path, QStringLiteral("Envelope/Body/GetContactInfo"));
        QCOMPARE(c[2].ns, QString());
        QCOMPARE(c[3].path, QStringLiteral("Envelope/Body/GetContactInfo/location"));
        QCOMPARE(c[3].ns, QString());
        QCOMPARE(c[3].text, QStringLiteral("8"));
    }

    // Each row names an operation of WrappedWsdl and the part names its wrapper's content must
    // flatten to, in order.
    void schemaContentModels_data()
    {
        QTest::addColumn<QString>("operation");
        // Adding the base type's children as is done for an extension would give produce, grocery,
        // produce, grocery.
        QTest::addColumn<QStringList>("names");
        // A restriction restates its content: the base type's children are not added to it.
        QTest::newRow("restriction") << "GetLegal" << QStringList { "produce", "grocery" };
        // The group's two elements must appear where the reference stands, between grocery and
        // orderweekid, not at the end.
        QTest::newRow("group reference") << "GetStandingOrdersID"
                                         << QStringList { "produce", "grocery", "custcode", "custid", "orderweekid" };
    }
    // Compares the complete list, so missing, repeated and misplaced children all fail.
    void schemaContentModels()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, names);
        const auto wsdl = WsdlDocument::parse(WrappedWsdl);
        QVERIFY(wsdl);
        const WsdlOperation *op = wsdl->operation(operation);
        QVERIFY(op);
        QStringList got;
        for (const WsdlPart &p : op->parts)
            got << p.name;
        QCOMPARE(got, names);
    }

    // Each row gives an operation of BareWsdl, its arguments, and the path, namespace and text of
    // the elements expected directly below Body. The three lists run in parallel, one entry per
    // argument.
    void documentLiteralBareRequest_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("namespaces");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("two element parts") << "SetRegion" << QVariantList { "p&q", 4 }
                                           << QStringList { "Envelope/Body/produce", "Envelope/Body/location" }
                                           << QStringList { "urn:zelto:region", "urn:zelto:region" }
                                           << QStringList { "p&q", "4" };
        // Sharing the operation's name is not enough to make an element a wrapper: this one has a
        // simple type and therefore no children to hold arguments, so the value goes straight into
        // it.
        QTest::newRow("simple element named after the operation")
            << "Echo" << QVariantList { "<hi/>" } << QStringList { "Envelope/Body/Echo" }
            << QStringList { "urn:zelto:region" } << QStringList { "<hi/>" };
        QTest::newRow("element named otherwise") << "Ping" << QVariantList { "abc" } << QStringList { "Envelope/Body/token" }
                                                 << QStringList { "urn:zelto:region" } << QStringList { "abc" };
        // The element reference has no prefix and the description declares no default namespace,
        // so it resolves to no namespace. The part is declared as a string, and the number passed
        // for it is written as "1.5".
        QTest::newRow("no target namespace") << "Note" << QVariantList { 1.5 } << QStringList { "Envelope/Body/note" }
                                             << QStringList { QString() } << QStringList { "1.5" };
    }
    void documentLiteralBareRequest()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, namespaces);
        QFETCH(QStringList, texts);
        const auto wsdl = WsdlDocument::parse(BareWsdl);
        QVERIFY(wsdl);
        const WsdlOperation *op = wsdl->operation(operation);
        QVERIFY(op);
        // An empty wrapper is the sign of the bare form: the parts themselves become the children
        // of Body.
        QVERIFY(op->wrapper.isEmpty());
        QCOMPARE(op->parts.size(), args.size());
        const QList<Element> e = elementsOf(SoapEnvelope::buildRequest(*wsdl, *op, args));
        // Only Envelope and Body precede the parts here, so the offset is 2, not the 3 of the
        // wrapped and rpc forms.
        QCOMPARE(e.size(), 2 + paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QCOMPARE(e[2 + i].path, paths[i]);
            QCOMPARE(e[2 + i].ns, namespaces[i]);
            QCOMPARE(e[2 + i].text, texts[i]);
        }
    }

    // Checks which other documents a description asks for and how their addresses are resolved,
    // then what may serve as the first document of a load.
    void importReferences()
    {
        // Relative locations against the document's address; imports of the standard
        // namespaces and imports without a location are not fetched.
        const QByteArray wsdl =
            "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:xsd='http://www.w3.org/2001/XMLSchema' "
            "targetNamespace='urn:t'>"
            "<import namespace='urn:defs' location='defs/more.wsdl'/>"
            "<types><xsd:schema targetNamespace='urn:t'>"
            "<xsd:import namespace='http://schemas.xmlsoap.org/soap/encoding/' "
            "schemaLocation='http://schemas.xmlsoap.org/soap/encoding/'/>"
            "<xsd:import namespace='urn:inline'/>"
            "<xsd:import namespace='urn:a' schemaLocation='?xsd=1'/>"
            "<xsd:include schemaLocation='/common/c.xsd'/>"
            "</xsd:schema></types></definitions>";
        WsdlDocument::Error error = WsdlDocument::Error::None;
        // The third argument says that the bytes are the root of a load, which has to be a WSDL
        // document. The second is the base against which relative locations are resolved.
        const auto refs = WsdlDocument::references(wsdl, QUrl(QStringLiteral("http://h:81/svc/Svc?wsdl")), true, &error);
        QVERIFY(refs);
        // Five imports and includes are listed above. The one for the SOAP encoding namespace and
        // the one without a location drop out, leaving three in document order.
        QCOMPARE(refs->size(), 3);
        QCOMPARE(refs->at(0).url, QUrl(QStringLiteral("http://h:81/svc/defs/more.wsdl")));
        // A location that is only a query keeps the base path and replaces the query, so "?wsdl"
        // becomes "?xsd=1". The plain relative path above replaces just the last path segment, and
        // the one starting with a slash below replaces the whole path.
        QCOMPARE(refs->at(1).url, QUrl(QStringLiteral("http://h:81/svc/Svc?xsd=1")));
        QCOMPARE(refs->at(2).url, QUrl(QStringLiteral("http://h:81/common/c.xsd")));
        // An include has no namespace attribute, so the reference carries the target namespace of
        // the schema that contains it.
        QCOMPARE(refs->at(2).includeNamespace, QStringLiteral("urn:t"));

        // A schema is a document of a load, never its root.
        const QByteArray schema = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>";
        QVERIFY(WsdlDocument::references(schema, QUrl(QStringLiteral("http://h/a.xsd")), false));
        // The same bytes are accepted one line earlier, so only the root flag makes the
        // difference.
        QVERIFY(!WsdlDocument::references(schema, QUrl(QStringLiteral("http://h/a.xsd")), true, &error));
        QCOMPARE(error, WsdlDocument::Error::NotWsdl);
    }

    // Removes the SOAP 1.1 port from the inline description and checks that version, action and
    // envelope namespace all switch to SOAP 1.2 together, while the payload keeps its form.
    void soap12Request()
    {
        QByteArray data(WrappedWsdl);
        // The closing quote and the space in the pattern keep it from matching OrdersPort12, whose
        // name starts the same way.
        const qsizetype from = data.indexOf("<port name='OrdersPort' ");
        data.remove(from, data.indexOf("</port>", from) + qsizetype(strlen("</port>")) - from);
        const auto wsdl = WsdlDocument::parse(data);
        QVERIFY(wsdl);
        QCOMPARE(wsdl->version, WsdlDocument::SoapVersion::Soap12);
        const WsdlOperation *op = wsdl->operation(QStringLiteral("UpdateOrders"));
        QVERIFY(op);
        // The action differs per binding: the SOAP 1.1 one is empty, so this value can only come
        // from the SOAP 1.2 binding.
        QCOMPARE(op->soapAction, QStringLiteral("urn:update"));
        const QList<Element> e = elementsOf(SoapEnvelope::buildRequest(*wsdl, *op, { "p", "g", 2, "<x/>" }));
        // The SOAP 1.2 binding states no style. The wrapper is still there, so the style falls
        // back to document.
        QCOMPARE(e.size(), 3 + 4);
        QCOMPARE(e[0].ns, QStringLiteral("http://www.w3.org/2003/05/soap-envelope"));
        QCOMPARE(e[1].ns, QStringLiteral("http://www.w3.org/2003/05/soap-envelope"));
        QCOMPARE(e[2].ns, QStringLiteral("http://orders.zelto.test/"));
    }

    // Covers both versions with and without an action. The version is passed as int and cast back
    // to the enum in the test.
    void contentType_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("contentType");
        const int v11 = int(WsdlDocument::SoapVersion::Soap11);
        const int v12 = int(WsdlDocument::SoapVersion::Soap12);
        // SOAP 1.1 carries the action in the SOAPAction header, SOAP 1.2 in the media type.
        QTest::newRow("1.1") << v11 << "urn:a" << QByteArray("text/xml; charset=utf-8");
        QTest::newRow("1.1 no action") << v11 << "" << QByteArray("text/xml; charset=utf-8");
        QTest::newRow("1.2") << v12 << "urn:a" << QByteArray("application/soap+xml; charset=utf-8; action=\"urn:a\"");
        // An empty action must leave the parameter out altogether rather than produce an empty
        // pair of quotes.
        QTest::newRow("1.2 no action") << v12 << "" << QByteArray("application/soap+xml; charset=utf-8");
    }
    void contentType()
    {
        QFETCH(int, version);
        QFETCH(QString, action);
        QFETCH(QByteArray, contentType);
        QCOMPARE(SoapEnvelope::contentType(WsdlDocument::SoapVersion(version), action), contentType);
    }

    // Pins the text form of single argument values, independent of any description. Escaping is
    // not part of it; that is checked through the built requests.
    void argumentText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << QVariant(42) << "42";
        QTest::newRow("negative") << QVariant(-7) << "-7";
        // A whole number held as a double is written without a fraction, so it also fits a part
        // declared as an integer.
        QTest::newRow("whole double") << QVariant(5.0) << "5";
        QTest::newRow("double") << QVariant(3.99) << "3.99";
        QTest::newRow("bool") << QVariant(true) << "true";
        QTest::newRow("text kept as typed") << QVariant(QStringLiteral("  a b ")) << "  a b ";
        // A null value becomes empty text, not a word such as "null".
        QTest::newRow("null") << QVariant() << "";
    }
    void argumentText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(SoapEnvelope::argumentText(value), text);
    }

    // Characters that XML 1.0 forbids cannot be sent even as references, so the builder must
    // remove them from the text or the receiver would reject the entire request.
    void controlCharactersDropped()
    {
        const auto wsdl = WsdlDocument::parse(fixture("rpc_encoded.wsdl"));
        const WsdlOperation *op = wsdl->operation(QStringLiteral("GetContactInfo"));
        // The literal is split after \x1f because a hex escape takes in all hex digits that
        // follow, and the "b" would become part of it. The tab is a control character too, but a
        // legal one, and must stay.
        const QList<Element> e = elementsOf(SoapEnvelope::buildRequest(*wsdl, *op, { QStringLiteral("a\x01\x1f" "b\tc") }));
        // The size also proves that the request is well-formed, since elementsOf returns nothing
        // otherwise.
        QCOMPARE(e.size(), 4);
        QCOMPARE(e[3].text, QStringLiteral("ab\tc"));
    }

    // Each row pairs a complete answer with the text expected from the first value inside the
    // operation's response element.
    void response_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        const QString doc = QStringLiteral("<Root><A>1 &amp; 2</A></Root>");
        // The payload is escaped twice at the ampersand. One round of decoding turns "&amp;amp;"
        // into "&amp;", which must then be left alone because it belongs to the inner document.
        QTest::newRow("rpc/encoded")
            << envelope11("<ns1:GetCalendarResponse xmlns:ns1=\"http://calendar.api.test\" "
                          "soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                          "<GetCalendarReturn xsi:type=\"xsd:string\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "&lt;Root&gt;&lt;A&gt;1 &amp;amp; 2&lt;/A&gt;&lt;/Root&gt;</GetCalendarReturn></ns1:GetCalendarResponse>")
            << doc;
        // Gives the same document as the row above, but in a CDATA section, where "&amp;" is
        // literal text and must not be decoded at all.
        QTest::newRow("document/literal")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header/>"
                          "<soap:Body><GetAboutResponse xmlns=\"urn:zelto:products\"><GetAboutResult><![CDATA[<Root><A>1 &amp; 2</A></Root>]]>"
                          "</GetAboutResult></GetAboutResponse></soap:Body></soap:Envelope>")
            << doc;
        QTest::newRow("soap 1.2")
            << QByteArray("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><r><v>plain</v></r></e:Body></e:Envelope>")
            << "plain";
        // The value is not in the response element but in a sibling below Body, found by following
        // the href to the element with that id.
        QTest::newRow("multiRef")
            << envelope11("<ns1:opResponse xmlns:ns1=\"urn:x\"><opReturn href=\"#id0\"/></ns1:opResponse>"
                          "<multiRef id=\"id0\">referenced</multiRef>")
            << "referenced";
        QTest::newRow("nil")
            << envelope11("<r><v xsi:nil=\"true\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/></r>") << "";
        QTest::newRow("void") << envelope11("<r/>") << "";
        // Child elements in place of text are returned as markup, not reduced to the text they
        // contain.
        QTest::newRow("inline xml") << envelope11("<r><v><OK>OK</OK></v></r>") << "<OK>OK</OK>";
        // The last reference decodes to an ampersand followed by "lt;". The outcome must not be
        // scanned again, so the expected text ends in "&lt;" and not in "<".
        QTest::newRow("references")
            << envelope11("<r><v>&lt;&gt;&amp;&quot;&apos; caf&#233; &#xe9;&#x1F600; &#38;lt;</v></r>")
            << QStringLiteral("<>&\"' caf\u00e9 \u00e9\U0001F600 &lt;");
        // Raw line ends are normalised, so "\r\n" and a lone "\r" both become "\n". The carriage
        // return written as a reference is exempt and survives.
        QTest::newRow("line ends") << envelope11("<r><v>a\r\nb\rc&#13;d</v></r>") << QStringLiteral("a\nb\nc\rd");
        // Three kinds of content join into one value: "a&" from decoded text, "&amp;<x>\n" from
        // the CDATA section with its line end normalised but no reference decoded, nothing from
        // the comment, and "b".
        QTest::newRow("text, cdata and comment")
            << envelope11("<r><v>a&amp;<![CDATA[&amp;<x>\r\n]]><!-- c -->b</v></r>") << QStringLiteral("a&&amp;<x>\nb");
        // The attribute must be decoded before the id is looked up: "&#35;" is the number sign, so
        // the value reads "#id0".
        QTest::newRow("reference in an attribute")
            << envelope11("<r><v href=\"&#35;id0\"/></r><multiRef id=\"id0\">by &amp; ref</multiRef>") << "by & ref";
        // A CDATA section is copied towards the start of the buffer it was parsed in:
        // longer than the envelope before it, source and destination overlap.
        const QByteArray products = QByteArray("<Product><Item_Code>A1</Item_Code><WebName>Apples &amp; pears</WebName></Product>")
                                        .repeated(40);
        QTest::newRow("large cdata")
            << envelope11("<r><v><![CDATA[<Products>" + products + "</Products>]]></v></r>")
            << QString::fromUtf8("<Products>" + products + "</Products>");
        // Line ends shorten the text while it is being copied, so the write position falls behind
        // the read position within the section. The second copy of the products, after the lone
        // "\r", would show any drift.
        QTest::newRow("large cdata with line ends")
            << envelope11("<r><v><![CDATA[<Products>\r\n" + products + "\r" + products + "</Products>]]></v></r>")
            << QString::fromUtf8("<Products>\n" + products + "\n" + products + "</Products>");
        // A little-endian byte order mark. The envelope has no XML declaration, so this mark is
        // the only hint at the encoding.
        QByteArray utf16 = QByteArray("\xff\xfe", 2);
        const QString envelope = QString::fromUtf8(envelope11("<r><v>caf\xc3\xa9</v></r>"));
        // The size counts 16-bit units, hence the factor of 2 for bytes. utf16() gives the host's
        // byte order, which agrees with the mark above on little-endian machines.
        utf16 += QByteArray(reinterpret_cast<const char *>(envelope.utf16()), envelope.size() * 2);
        QTest::newRow("utf-16") << utf16 << QStringLiteral("caf\u00e9");
    }
    void response()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        const SoapEnvelope::Response r = SoapEnvelope::parseResponse(body);
        // Prints the parser's own reason on failure, which says more than a mismatch in the result
        // would.
        QVERIFY2(r.fault.isNull(), qPrintable(r.fault.reason));
        QCOMPARE(QString::fromUtf8(r.result), result);
    }

    // Each row is an answer that must not yield a result, with the kind of fault expected. Code
    // and string are filled in only for genuine SOAP faults and stay empty for the other kinds.
    void faultResponse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("faultcode");
        QTest::addColumn<QString>("faultstring");
        // The code is kept as sent, prefix included, and is not resolved to a namespace.
        QTest::newRow("soap 1.1 fault")
            << envelope11("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Invalid credentials</faultstring>"
                          "<detail><x>1</x></detail></soapenv:Fault>")
            << int(SoapFault::Fault) << "soapenv:Server" << "Invalid credentials";
        // SOAP 1.2 nests these values in Code/Value and Reason/Text, yet they end up in the same
        // two fields as in SOAP 1.1.
        QTest::newRow("soap 1.2 fault")
            << QByteArray("<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
                          "<e:Code><e:Value>e:Sender</e:Value></e:Code><e:Reason><e:Text xml:lang=\"en\">Bad</e:Text></e:Reason>"
                          "</e:Fault></e:Body></e:Envelope>")
            << int(SoapFault::Fault) << "e:Sender" << "Bad";
        QTest::newRow("html page") << QByteArray("<html><head><title>Error</title></head><body><p>Oops</p></body></html>")
                                   << int(SoapFault::NotSoap) << "" << "";
        // A DOCTYPE without any declarations in front of a page that is not SOAP counts as
        // NotSoap. The Dtd kind is expected further down, where entities are declared.
        QTest::newRow("html with doctype")
            << QByteArray("<!DOCTYPE html><html><body><p>Maintenance</p></body></html>") << int(SoapFault::NotSoap) << "" << "";
        // The unclosed br makes this page ill-formed, so it is Malformed, unlike the two
        // well-formed pages above.
        QTest::newRow("sloppy html") << QByteArray("<html><body><p>Oops<br></body></html>") << int(SoapFault::Malformed) << "" << "";
        // The length is passed explicitly because the data starts with a NUL, at which the plain
        // constructor would stop and produce an empty array.
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe garbage", 12) << int(SoapFault::Malformed) << "" << "";
        QTest::newRow("empty") << QByteArray() << int(SoapFault::NotSoap) << "" << "";
        // Sixty bytes end inside the namespace address of the Envelope start tag, so not even the
        // root element is complete.
        QTest::newRow("truncated") << envelope11("<r><v>abc</v></r>").left(60) << int(SoapFault::Malformed) << "" << "";
        // The local names are right, which shows that the envelope is recognised by its namespace
        // and not just by its name.
        QTest::newRow("wrong envelope namespace")
            << QByteArray("<Envelope xmlns=\"urn:other\"><Body><r><v>x</v></r></Body></Envelope>") << int(SoapFault::NotSoap) << "" << "";
        QTest::newRow("no body")
            << QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"/>") << int(SoapFault::NotSoap) << "" << "";
        // XML predefines only five entities, and the one used here comes from HTML, so without a
        // declaration it is an error.
        QTest::newRow("undeclared entity") << envelope11("<r><v>a &nbsp; b</v></r>") << int(SoapFault::Malformed) << "" << "";
        QTest::newRow("bare ampersand") << envelope11("<r><v>a & b</v></r>") << int(SoapFault::Malformed) << "" << "";
        // Neither zero nor a lone surrogate is a character in XML, even though both references are
        // correctly written.
        QTest::newRow("reference to no character") << envelope11("<r><v>&#0;&#xD800;</v></r>") << int(SoapFault::Malformed) << "" << "";
        QTest::newRow("unterminated reference") << envelope11("<r><v>&#x41</v></r>") << int(SoapFault::Malformed) << "" << "";
        // Well-formed, but the id does not exist anywhere. The reader must report this instead of
        // returning an empty result.
        QTest::newRow("dangling href") << envelope11("<r><v href=\"#nowhere\"/></r>") << int(SoapFault::NotSoap) << "" << "";
        QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE s:Envelope [<!ENTITY lol \"lol\">";
        // Each entity repeats the one before it ten times: lol1 stands for 10 copies of the base
        // text and lol9 for 10^9, about three billion characters. The row can finish only if
        // nothing is expanded.
        for (int i = 1; i < 10; ++i)
            laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"" + QByteArray("&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";").repeated(10) + "\">";
        // Two replacements are needed: the first changes the tag prefixes, while the declaration
        // has an equals sign after the name and not a colon. They apply to the envelope alone,
        // whose root then matches the name in the DOCTYPE.
        laughs += "]>" + envelope11("<r><v>&lol9;</v></r>").replace("soapenv:", "s:").replace("xmlns:soapenv", "xmlns:s");
        QTest::newRow("billion laughs") << laughs << int(SoapFault::Dtd) << "" << "";
        // A single entity without nesting, so a limit on nested expansion would not notice it:
        // 4,000 characters used 20,000 times make 80 million from a small message.
        QByteArray quadratic = "<!DOCTYPE soapenv:Envelope [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>";
        quadratic += envelope11("<r><v>" + QByteArray("&a;").repeated(20000) + "</v></r>");
        QTest::newRow("quadratic blowup") << quadratic << int(SoapFault::Dtd) << "" << "";
        // Must be refused for its declaration, before anything tries to resolve the file it points
        // to.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE soapenv:Envelope [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") + envelope11("<r><v>&x;</v></r>")
            << int(SoapFault::Dtd) << "" << "";
        QByteArray deep;
        for (int i = 0; i < 5000; ++i)
            deep += "<d>";
        for (int i = 0; i < 5000; ++i)
            deep += "</d>";
        // The 5,000 elements are balanced, so depth is the only objection. They sit inside the
        // value, where content would otherwise be returned as inline markup.
        QTest::newRow("deep") << envelope11("<r><v>" + deep + "</v></r>") << int(SoapFault::TooDeep) << "" << "";
    }
    void faultResponse()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, faultcode);
        QFETCH(QString, faultstring);
        const SoapEnvelope::Response r = SoapEnvelope::parseResponse(body, 500);
        // Comparing names instead of numbers makes a failed row say which kind was expected and
        // which was found.
        QCOMPARE(SoapFault::kindName(r.fault.kind), SoapFault::kindName(SoapFault::Kind(kind)));
        QCOMPARE(r.fault.faultcode, faultcode);
        QCOMPARE(r.fault.faultstring, faultstring);
        // The status is handed in by the caller and must reach the fault whatever its kind,
        // including for bodies that are not SOAP.
        QCOMPARE(r.fault.httpStatus, 500);
        QVERIFY(!r.fault.reason.isEmpty());
        // A fault excludes a result, so text read before the error was found must not be left in
        // it.
        QVERIFY(r.result.isEmpty());
    }

    // Looser than the "undeclared entity" row of faultResponse, which insists on Malformed: here
    // either outcome passes as long as no foreign text turns up in the result.
    void undefinedEntityIsNotExpanded()
    {
        // Without a DTD an undefined entity cannot expand to anything: the answer is malformed.
        const SoapEnvelope::Response r = SoapEnvelope::parseResponse(envelope11("<r><v>&undefined;</v></r>"));
        QVERIFY(r.fault.isNull() || r.fault.kind == SoapFault::Malformed);
        QVERIFY(!r.result.contains("root:"));
    }
};

// Provides main() with a QCoreApplication only, so the tests need no display. The generated moc
// file has to be included below because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TestSoapWire)
#include "tst_soapwire.moc"
