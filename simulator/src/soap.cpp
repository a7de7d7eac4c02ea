// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soap.h"

#include "xmlout.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

// Requests may use either envelope namespace, as isEnvelopeNs() accepts both. Replies are written
// with the first one, spelled out in response() and fault().
constexpr auto kEnvelope11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr auto kEnvelope12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr auto kEncoding = "http://schemas.xmlsoap.org/soap/encoding/";

// Builds the table that maps a path to its operation. The parameter order matters: parseRequest()
// drops the argument names, and Store::call() and its handlers pick arguments by position. Moving
// a name here without changing the handler makes the WSDL describe a wrong order.
QList<Service> buildServices()
{
    // The leading space is needed because this text is appended to other parameter lists; without
    // it, "password" and "version" would run together into one name.
    const auto device = " version ipaddress device0 device1 device2 device3 device4";
    QList<Service> s;
    auto add = [&s](const char *path, const char *op, const QString &params, bool https = false) {
        s.append(Service{QString::fromLatin1(path), QString::fromLatin1(op),
                         QString(params).split(QLatin1Char(' '), Qt::SkipEmptyParts), https});
    };
    add("/api/UpdateOrders.cfc", "UpdateOrders", QStringLiteral("produce grocery location orderxml"));
    add("/api/GetAllOrdersList.cfc", "GetAllOrders", QStringLiteral("produce grocery custcode custid"));
    add("/api/GetAbout.cfc", "GetAbout", QStringLiteral("produce grocery"));
    add("/api/UpdatePay.cfc", "UpdatePay", QStringLiteral("produce grocery location ccxml"), true);
    add("/api/APISignup.cfc", "APISignup", QStringLiteral("produce grocery customerxml mode"), true);
    add("/api/CheckPostalCodeZip.cfc", "CheckPostalCodeZip",
        QStringLiteral("produce grocery postalcodezip"));
    add("/api/Getcategorygroup.cfc", "categorygroup", QStringLiteral("produce grocery catgroup"));
    const QString products =
            QStringLiteral("produce grocery location scid deliverydate selector startrow maxrows pricelevel");
    // serviceForPath() compares paths with exact case, so the two spellings of this path need a
    // row each. Both rows lead to the same operation.
    add("/api/GetProductsLtd.cfc", "GetProductsLtd", products);
    add("/api/GetProductsltd.cfc", "GetProductsLtd", products);
    add("/api/SearchProductsltd.cfc", "SearchProductsLtd",
        QStringLiteral("produce grocery location deliverydate searchtext startrow maxrows pricelevel"));
    add("/api/GetStandingOrdersID.cfc", "GetStandingOrdersID",
        QStringLiteral("produce grocery custcode custid orderweekid"));
    add("/api/Getsubcategorygroups.cfc", "subcategorygroups",
        QStringLiteral("produce grocery catgroupid subcatgroup"));
    add("/api/GetSubCategories.cfc", "subcategories", QStringLiteral("produce grocery location subcatgroupid"));
    add("/API/GetSubCategories.cfc", "subcategories", QStringLiteral("produce grocery location subcatgroupid"));
    add("/api/GetLegal.cfc", "GetLegal", QStringLiteral("produce grocery"));
    add("/api/GetContactInfo.cfc", "GetContactInfo", QStringLiteral("location"));
    add("/api/GetInfoDeviceDays.cfc", "GetInfoDeviceDays",
        QStringLiteral("produce grocery username password") + QLatin1String(device), true);
    add("/api/UpdateStandingOrders.cfc", "UpdateStandingOrders",
        QStringLiteral("produce grocery location orderxml"));
    add("/api/GetCalendar.cfc", "GetCalendar",
        QStringLiteral("produce grocery custid location deliveryday defaultdeliveryday expressavail"));
    add("/api/CheckVersion.cfc", "CheckVersion", QStringLiteral("produce grocery") + QLatin1String(device));
    return s;
}

// Both the Envelope and the Body element are tested with this, while prefixes are ignored.
bool isEnvelopeNs(QStringView ns)
{
    return ns == QLatin1String(kEnvelope11) || ns == QLatin1String(kEnvelope12);
}

// Reads one argument element: its text, or its markup when it holds child elements.
QString readArgument(QXmlStreamReader &r, bool &ok)
{
    // Whether the argument has child elements is not known until its end, so plain text and markup
    // are collected side by side and the last line picks one.
    QString text;
    QString markup;
    QXmlStreamWriter w(&markup);
    bool hasChildren = false;
    // A nil argument counts as an empty string. Skipping to its end tag leaves the reader where
    // the caller expects it, ready for the next argument.
    if (r.attributes().value(QLatin1String("http://www.w3.org/2001/XMLSchema-instance"),
                             QLatin1String("nil")) == QLatin1String("true")) {
        r.skipCurrentElement();
        return {};
    }
    // The reader already stands on the argument's own start tag, so depth counts its descendants
    // alone. With an element a holding an element b, depth goes 1, 2, 1, 0, and the next end tag
    // at depth 0 closes the argument.
    int depth = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            ok = false;
            return {};
        }
        if (t == QXmlStreamReader::StartElement) {
            hasChildren = true;
            ++depth;
            w.writeCurrentToken(r);
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
            w.writeCurrentToken(r);
        } else if (t == QXmlStreamReader::Characters) {
            // The reader delivers text decoded, so a document sent as escaped text comes out as
            // real XML, which Store can parse. The writer escapes it again for the markup copy.
            text += r.text();
            w.writeCurrentToken(r);
        } else if (t == QXmlStreamReader::EntityReference) {
            ok = false;
            return {};
        }
    }
    if (r.hasError())
        ok = false;
    return hasChildren ? markup : text;
}

} // namespace

// The list is built on the first call and stays unchanged for the life of the process, so the
// pointers serviceForPath() hands out remain valid.
const QList<Service> &services()
{
    static const QList<Service> s = buildServices();
    return s;
}

// Exact, case-sensitive match on the whole path; an unknown path gives a null pointer, which the
// caller has to test.
const Service *serviceForPath(const QString &path)
{
    for (const Service &s : services()) {
        if (s.path == path)
            return &s;
    }
    return nullptr;
}

// Walks the token stream through three states: the first element must be an Envelope, then a Body
// is looked for, then the first element inside it names the operation. That element's children
// become the arguments in document order. Each early return leaves ok false and puts the reason in
// error.
Request parseRequest(const QByteArray &body)
{
    Request req;
    QXmlStreamReader r(body);
    enum { BeforeEnvelope, InEnvelope, InBody } state = BeforeEnvelope;
    bool ok = true;
    while (!r.atEnd() && ok) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            req.error = QStringLiteral("Document type declarations are not accepted.");
            return req;
        }
        if (t == QXmlStreamReader::EntityReference) {
            req.error = QStringLiteral("Entity references are not accepted.");
            return req;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (state == BeforeEnvelope) {
            if (r.name() != QLatin1String("Envelope") || !isEnvelopeNs(r.namespaceUri())) {
                req.error = QStringLiteral("The request is not a SOAP envelope.");
                return req;
            }
            state = InEnvelope;
        } else if (state == InEnvelope) {
            // A Header, or another element ahead of the Body, is skipped with its whole content.
            // Otherwise its children would be examined as if they stood directly in the envelope.
            if (r.name() == QLatin1String("Body") && isEnvelopeNs(r.namespaceUri()))
                state = InBody;
            else
                r.skipCurrentElement();
        } else {
            req.operation = r.name().toString();
            // readArgument() consumes an argument up to and including its end tag, so an end tag
            // seen in this loop belongs to the operation itself and finishes the argument list.
            while (!r.atEnd()) {
                const auto t2 = r.readNext();
                if (t2 == QXmlStreamReader::DTD || t2 == QXmlStreamReader::EntityReference) {
                    ok = false;
                    break;
                }
                if (t2 == QXmlStreamReader::StartElement)
                    req.arguments.append(readArgument(r, ok));
                else if (t2 == QXmlStreamReader::EndElement)
                    break;
                if (!ok)
                    break;
            }
            // Read to the end so that a truncated envelope is refused.
            while (ok && !r.atEnd()) {
                const auto t3 = r.readNext();
                if (t3 == QXmlStreamReader::DTD || t3 == QXmlStreamReader::EntityReference)
                    ok = false;
            }
            // Further elements in the Body have been read for well-formedness but are not run; one
            // request carries one operation.
            break;
        }
    }
    if (!ok || r.hasError()) {
        // The parser's own message is preferred, since it tells what broke. Without a parser
        // error, ok was cleared by a DTD or an entity reference inside or after the operation.
        req.error = r.hasError() ? QStringLiteral("Malformed XML: %1").arg(r.errorString())
                                 : QStringLiteral("The request holds a construct that is not accepted.");
        return req;
    }
    // Reached with well-formed XML when the envelope has no Body or the Body is empty.
    if (req.operation.isEmpty()) {
        req.error = QStringLiteral("The SOAP body holds no operation.");
        return req;
    }
    req.ok = true;
    return req;
}

// Wraps a result in an RPC-style envelope: for GetAbout, a GetAboutResponse element holding a
// GetAboutReturn string. The result document travels as the text of that string, so the client has
// to parse XML twice, first the envelope and then the string's content.
QByteArray response(const QString &operation, const QString &resultDocument)
{
    QString s = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<soapenv:Body>");
    // All three values go into one arg() call, so a percent sign in one value cannot be taken for
    // the place of another.
    s += QStringLiteral("<ns1:%1Response soapenv:encodingStyle=\"%2\" xmlns:ns1=\"%3\">")
                 .arg(operation, QLatin1String(kEncoding), QLatin1String(kNamespace));
    s += QStringLiteral("<%1Return xsi:type=\"xsd:string\">").arg(operation);
    // The document is appended and not passed through arg(), so a "%1" inside it stays as it is.
    s += xo::esc(resultDocument);
    s += QStringLiteral("</%1Return></ns1:%1Response></soapenv:Body></soapenv:Envelope>").arg(operation);
    return s.toUtf8();
}

// Builds the error counterpart of response(). Fault codes from Store::call() carry the soapenv
// prefix in their text, so this envelope has to keep binding that same prefix.
QByteArray fault(const QString &faultCode, const QString &faultString)
{
    QString s = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<soapenv:Body><soapenv:Fault>");
    s += xo::el(QStringLiteral("faultcode"), faultCode);
    s += xo::el(QStringLiteral("faultstring"), faultString);
    s += QStringLiteral("<detail/></soapenv:Fault></soapenv:Body></soapenv:Envelope>");
    return s.toUtf8();
}

// Describes one service as an RPC/encoded WSDL. The sections refer to each other by name: the port
// names the binding, the binding the port type, and the port type the two messages. These names
// are all made from the operation plus a suffix, so a changed suffix must change in each place
// that uses it.
QByteArray wsdl(const Service &service, const QString &address)
{
    const QString op = service.operation;
    const QString ns = QLatin1String(kNamespace);
    const QString enc = QLatin1String(kEncoding);
    QString s;
    QXmlStreamWriter w(&s);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("wsdl:definitions"));
    w.writeAttribute(QStringLiteral("targetNamespace"), ns);
    // References below use the impl prefix, which must therefore be bound to the same namespace as
    // targetNamespace.
    w.writeAttribute(QStringLiteral("xmlns:impl"), ns);
    w.writeAttribute(QStringLiteral("xmlns:intf"), ns);
    w.writeAttribute(QStringLiteral("xmlns:soapenc"), enc);
    w.writeAttribute(QStringLiteral("xmlns:wsdl"), QStringLiteral("http://schemas.xmlsoap.org/wsdl/"));
    w.writeAttribute(QStringLiteral("xmlns:soap"), QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/"));
    w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));

    w.writeStartElement(QStringLiteral("wsdl:message"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Request"));
    for (const QString &p : service.parameters) {
        // An element from writeEmptyElement() takes the attributes that follow and closes itself,
        // so it has no matching writeEndElement(). Keep this in mind when counting the end calls
        // below.
        w.writeEmptyElement(QStringLiteral("wsdl:part"));
        w.writeAttribute(QStringLiteral("name"), p);
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("xsd:string"));
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("wsdl:message"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Response"));
    w.writeEmptyElement(QStringLiteral("wsdl:part"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Return"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("xsd:string"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("wsdl:portType"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("PortType"));
    w.writeStartElement(QStringLiteral("wsdl:operation"));
    w.writeAttribute(QStringLiteral("name"), op);
    w.writeAttribute(QStringLiteral("parameterOrder"), service.parameters.join(QLatin1Char(' ')));
    w.writeEmptyElement(QStringLiteral("wsdl:input"));
    w.writeAttribute(QStringLiteral("message"), QStringLiteral("impl:") + op + QLatin1String("Request"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Request"));
    w.writeEmptyElement(QStringLiteral("wsdl:output"));
    w.writeAttribute(QStringLiteral("message"), QStringLiteral("impl:") + op + QLatin1String("Response"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Response"));
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("wsdl:binding"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("SoapBinding"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("impl:") + op + QLatin1String("PortType"));
    w.writeEmptyElement(QStringLiteral("soap:binding"));
    w.writeAttribute(QStringLiteral("style"), QStringLiteral("rpc"));
    w.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    w.writeStartElement(QStringLiteral("wsdl:operation"));
    w.writeAttribute(QStringLiteral("name"), op);
    w.writeEmptyElement(QStringLiteral("soap:operation"));
    w.writeAttribute(QStringLiteral("soapAction"), QString());
    // Input and output differ just in the element name and in the Request or Response suffix. The
    // text is compared with qstrcmp because comparing the pointers would not compare the
    // characters.
    for (const char *dir : {"input", "output"}) {
        w.writeStartElement(QStringLiteral("wsdl:") + QLatin1String(dir));
        w.writeAttribute(QStringLiteral("name"),
                         op + (qstrcmp(dir, "input") == 0 ? QLatin1String("Request") : QLatin1String("Response")));
        w.writeEmptyElement(QStringLiteral("soap:body"));
        w.writeAttribute(QStringLiteral("encodingStyle"), enc);
        w.writeAttribute(QStringLiteral("namespace"), ns);
        w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
        w.writeEndElement();
    }
    // These two calls close the operation and then the binding.
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("wsdl:service"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Service"));
    w.writeStartElement(QStringLiteral("wsdl:port"));
    w.writeAttribute(QStringLiteral("binding"), QStringLiteral("impl:") + op + QLatin1String("SoapBinding"));
    w.writeAttribute(QStringLiteral("name"), op + QLatin1String("Port"));
    w.writeEmptyElement(QStringLiteral("soap:address"));
    w.writeAttribute(QStringLiteral("location"), address);
    w.writeEndElement();
    w.writeEndElement();

    w.writeEndElement();
    w.writeEndDocument();
    return s.toUtf8();
}

} // namespace soap
