// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soapenvelope.h"

#include "soapxml.h"

#include <QLocale>
#include <cmath>
#include <cstring>

using namespace SoapXml;

namespace {

constexpr std::string_view XsdNs = "http://www.w3.org/2001/XMLSchema";

/// Appends text as XML character data. Characters that XML 1.0 cannot carry are
/// dropped (the request would otherwise be ill-formed); a carriage return is sent as a
/// reference so that the receiving parser keeps it.
void appendEscaped(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        case '\t':
        case '\n': out += char(c); break;
        default:
            if (c >= 0x20)
                out += char(c);
        }
    }
}

/// toUtf8 already replaced lone surrogates; U+FFFE and U+FFFF remain to be dropped.
QString xmlSafe(const QString &text)
{
    if (!text.contains(QChar(0xFFFE)) && !text.contains(QChar(0xFFFF)))
        return text;
    QString copy = text;
    copy.remove(QChar(0xFFFE));
    copy.remove(QChar(0xFFFF));
    return copy;
}

void appendAttrValue(QByteArray &out, const QString &value)
{
    out += '"';
    appendEscaped(out, xmlSafe(value));
    out += '"';
}

QString toString(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

/// Declared prefixes on the operation element: "xsd" for XML Schema, t1.. for others.
struct PrefixTable
{
    QList<QPair<QString, QString>> extra; // namespace, prefix

    QString prefixFor(const QString &ns)
    {
        if (ns == toString(XsdNs))
            return QStringLiteral("xsd");
        for (const auto &[n, p] : extra) {
            if (n == ns)
                return p;
        }
        const QString p = QStringLiteral("t%1").arg(extra.size() + 1);
        extra.append({ ns, p });
        return p;
    }
};

bool isEnvelopeNs(std::string_view ns)
{
    return ns == SoapEnvelope::Soap11Namespace || ns == SoapEnvelope::Soap12Namespace;
}

QByteArray textOf(const pugi::xml_node &e)
{
    const pugi::xml_node first = e.first_child();
    if (!first)
        return {};
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return QByteArray(first.value());
    bool hasElements = false;
    for (pugi::xml_node c = first; c; c = c.next_sibling())
        hasElements = hasElements || c.type() == pugi::node_element;
    QByteArray out;
    if (hasElements) {
        // A return value sent as XML rather than as escaped text: hand over its markup.
        struct Writer : pugi::xml_writer
        {
            QByteArray *out;
            void write(const void *data, size_t size) override { out->append(static_cast<const char *>(data), qsizetype(size)); }
        } writer;
        writer.out = &out;
        for (pugi::xml_node c = first; c; c = c.next_sibling())
            c.print(writer, "", pugi::format_raw);
        return out;
    }
    for (pugi::xml_node c = first; c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    }
    return out;
}

/// The element an rpc/encoded accessor refers to (href="#id"), searched in the body.
pugi::xml_node dereference(const pugi::xml_node &body, const pugi::xml_node &accessor)
{
    const std::string_view href(accessor.attribute("href").value());
    if (href.size() < 2 || href[0] != '#')
        return accessor;
    const std::string_view id = href.substr(1);
    for (pugi::xml_node c = body.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && std::string_view(c.attribute("id").value()) == id)
            return c;
    }
    return {};
}

SoapEnvelope::Response faultResponse(SoapFault::Kind kind, int status, const QString &reason)
{
    SoapEnvelope::Response r;
    r.fault.kind = kind;
    r.fault.httpStatus = status;
    r.fault.reason = reason;
    return r;
}

} // namespace

QString SoapEnvelope::argumentText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QStringLiteral("0");
        if (d == 0)
            return QStringLiteral("0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

QByteArray SoapEnvelope::contentType(WsdlDocument::SoapVersion version, const QString &soapAction)
{
    if (version == WsdlDocument::SoapVersion::Soap12) {
        QByteArray ct = "application/soap+xml; charset=utf-8";
        if (!soapAction.isEmpty())
            ct += "; action=\"" + soapAction.toUtf8().replace('"', "") + '"';
        return ct;
    }
    return "text/xml; charset=utf-8";
}

QByteArray SoapEnvelope::buildRequest(const WsdlDocument &wsdl, const WsdlOperation &op, const QVariantList &args)
{
    const bool soap12 = wsdl.version == WsdlDocument::SoapVersion::Soap12;
    const bool encoded = op.use == WsdlOperation::Use::Encoded;
    QByteArray out;
    out.reserve(512 + args.size() * 64);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += "<soapenv:Envelope xmlns:soapenv=\"";
    out += soap12 ? Soap12Namespace : Soap11Namespace;
    out += "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    if (encoded)
        out += " xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"";
    out += "><soapenv:Body>";

    PrefixTable prefixes;
    QByteArray inner;
    QString wrapperNs;
    QString wrapperName;
    if (op.style == WsdlOperation::Style::Rpc) {
        wrapperNs = op.bodyNamespace;
        wrapperName = op.name;
    } else {
        wrapperNs = op.wrapper.ns;
        wrapperName = op.wrapper.local;
    }
    const QString wrapperPrefix = wrapperNs.isEmpty() ? QString() : QStringLiteral("ns");

    for (qsizetype i = 0; i < op.parts.size() && i < args.size(); ++i) {
        const WsdlPart &part = op.parts.at(i);
        QByteArray tag;
        QByteArray decl;
        if (op.style == WsdlOperation::Style::Rpc || !part.qualified) {
            tag = part.name.toUtf8(); // rpc parts and unqualified children carry no namespace
        } else if (part.ns == wrapperNs && !wrapperPrefix.isEmpty()) {
            tag = (wrapperPrefix + u':' + part.name).toUtf8();
        } else {
            tag = ("c:" + part.name).toUtf8();
            decl = " xmlns:c=\"" + part.ns.toUtf8() + '"';
        }
        inner += '<';
        inner += tag;
        inner += decl;
        if (encoded && !part.type.isEmpty() && !part.type.ns.isEmpty()) {
            inner += " xsi:type=\"";
            inner += prefixes.prefixFor(part.type.ns).toUtf8();
            inner += ':';
            inner += part.type.local.toUtf8();
            inner += '"';
        }
        inner += '>';
        appendEscaped(inner, xmlSafe(argumentText(args.at(i))));
        inner += "</";
        inner += tag;
        inner += '>';
    }

    const QByteArray wrapperTag = wrapperPrefix.isEmpty() ? wrapperName.toUtf8()
                                                          : (wrapperPrefix + u':' + wrapperName).toUtf8();
    out += '<';
    out += wrapperTag;
    if (!wrapperPrefix.isEmpty()) {
        out += " xmlns:" + wrapperPrefix.toUtf8() + '=';
        appendAttrValue(out, wrapperNs);
    }
    for (const auto &[ns, prefix] : prefixes.extra) {
        out += " xmlns:" + prefix.toUtf8() + '=';
        appendAttrValue(out, ns);
    }
    if (encoded) {
        out += " soapenv:encodingStyle=";
        appendAttrValue(out, op.encodingStyle);
    }
    out += '>';
    out += inner;
    out += "</";
    out += wrapperTag;
    out += "></soapenv:Body></soapenv:Envelope>";
    return out;
}

SoapEnvelope::Response SoapEnvelope::parseResponse(const char *data, size_t size, int httpStatus)
{
    if (size == 0)
        return faultResponse(SoapFault::NotSoap, httpStatus, QStringLiteral("The server sent an empty answer."));
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, ParseOptions);
    if (!parsed || !doc.document_element()) {
        return faultResponse(SoapFault::Malformed, httpStatus,
                             QStringLiteral("The server's answer is incomplete or not well-formed XML (%1 at byte %2).")
                                 .arg(QString::fromUtf8(parsed.description()))
                                 .arg(parsed.offset));
    }
    const pugi::xml_node envelope = doc.document_element();
    const std::string_view envNs = namespaceOf(envelope);
    if (localName(envelope) != "Envelope" || !isEnvelopeNs(envNs)) {
        return faultResponse(SoapFault::NotSoap, httpStatus,
                             QStringLiteral("The server's answer is not a SOAP envelope (its root element is <%1>).")
                                 .arg(QString::fromUtf8(envelope.name()).left(64)));
    }
    if (hasDoctype(doc))
        return faultResponse(SoapFault::Dtd, httpStatus,
                             QStringLiteral("The server's answer contains a document type declaration."));
    if (depthOf(envelope) > MaxDepth)
        return faultResponse(SoapFault::TooDeep, httpStatus, QStringLiteral("The server's answer is nested too deeply."));

    const pugi::xml_node body = child(envelope, envNs, "Body");
    if (!body)
        return faultResponse(SoapFault::NotSoap, httpStatus, QStringLiteral("The SOAP envelope has no body."));
    const pugi::xml_node first = firstElement(body);
    if (first && localName(first) == "Fault" && namespaceOf(first) == envNs) {
        Response r;
        r.fault.kind = SoapFault::Fault;
        r.fault.httpStatus = httpStatus;
        if (envNs == Soap12Namespace) {
            r.fault.faultcode = QString::fromUtf8(textOf(child(child(first, envNs, "Code"), envNs, "Value")));
            r.fault.faultstring = QString::fromUtf8(textOf(child(child(first, envNs, "Reason"), envNs, "Text")));
        } else {
            // faultcode and faultstring are unqualified; tolerate qualified ones too.
            for (pugi::xml_node c = first.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element)
                    continue;
                if (localName(c) == "faultcode" && r.fault.faultcode.isEmpty())
                    r.fault.faultcode = QString::fromUtf8(textOf(c));
                else if (localName(c) == "faultstring" && r.fault.faultstring.isEmpty())
                    r.fault.faultstring = QString::fromUtf8(textOf(c));
            }
        }
        r.fault.faultcode = r.fault.faultcode.trimmed();
        r.fault.reason = r.fault.faultstring.isEmpty()
            ? QStringLiteral("The service answered with a SOAP fault (%1).").arg(r.fault.faultcode)
            : QStringLiteral("The service answered with a SOAP fault: %1").arg(r.fault.faultstring);
        return r;
    }

    Response r;
    if (!first)
        return r; // an empty body: no return value
    // The wrapper's first child element is the return value (rpc accessor or the
    // document/literal response element's first child).
    pugi::xml_node value = firstElement(first);
    if (!value)
        return r;
    value = dereference(body, value);
    if (!value)
        return faultResponse(SoapFault::NotSoap, httpStatus,
                             QStringLiteral("The SOAP answer refers to a value that it does not contain."));
    const pugi::xml_attribute nil = attributeByLocalName(value, "nil");
    if (nil && (std::strcmp(nil.value(), "true") == 0 || std::strcmp(nil.value(), "1") == 0))
        return r;
    r.result = textOf(value);
    return r;
}
