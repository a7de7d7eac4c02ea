// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soapenvelope.h"

#include "soapxml.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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
    out += "><soapenv:Body";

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

    if (op.style == WsdlOperation::Style::Document && op.wrapper.isEmpty()) {
        // Bare: the parts' elements are the body's children, each declaring its namespace.
        for (const auto &[ns, prefix] : prefixes.extra) {
            out += " xmlns:" + prefix.toUtf8() + '=';
            appendAttrValue(out, ns);
        }
        out += '>';
        out += inner;
        out += "</soapenv:Body></soapenv:Envelope>";
        return out;
    }
    out += '>';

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

namespace {

/// Copies [s, end) to `out` with line ends normalised ("\r\n" and a lone "\r" read as "\n").
/// `out` may lie before `s` in the same buffer (the ranges overlap): memmove.
char *copyNormalised(char *out, const char *s, const char *end)
{
    for (const char *cr; (cr = static_cast<const char *>(std::memchr(s, '\r', size_t(end - s))));) {
        std::memmove(out, s, size_t(cr - s));
        out += cr - s;
        *out++ = '\n';
        s = cr + 1;
        if (s < end && *s == '\n')
            ++s;
    }
    std::memmove(out, s, size_t(end - s));
    return out + (end - s);
}

/// Writes character data to `out` with its references resolved and its line ends
/// normalised, as a full parse would; the output is never longer than the input. Only
/// the five predefined entities and references to XML characters exist without a DTD:
/// anything else is malformed (null).
char *unescape(char *out, const char *s, size_t n)
{
    const char *const end = s + n;
    // A reference every few bytes in an escaped result document: too often for memchr
    // to pay off. Without carriage returns, eight bytes at a time are checked for '&'
    // and copied at once (the output never overtakes the input, so the 8-byte stores
    // stay inside the buffer).
    const bool wordwise = std::endian::native == std::endian::little && !std::memchr(s, '\r', n);
    for (;;) {
        if (wordwise) {
            while (end - s >= 8) {
                std::uint64_t v;
                std::memcpy(&v, s, 8);
                std::memcpy(out, &v, 8); // from the copy: never between overlapping ranges
                const std::uint64_t x = v ^ 0x2626262626262626ULL; // zero bytes where '&' is
                const std::uint64_t amp = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
                if (amp) {
                    const int k = std::countr_zero(amp) / 8; // the lowest flag is exact
                    out += k;
                    s += k;
                    break;
                }
                out += 8;
                s += 8;
            }
        }
        while (s < end && *s != '&') {
            if (*s == '\r') {
                *out++ = '\n';
                s += (s + 1 < end && s[1] == '\n') ? 2 : 1;
            } else {
                *out++ = *s++;
            }
        }
        if (s == end)
            return out;

        const size_t left = size_t(end - s);
        if (left < 4)
            return nullptr;
        switch (s[1]) {
        case 'l':
        case 'g':
            if (s[2] != 't' || s[3] != ';')
                return nullptr;
            *out++ = s[1] == 'l' ? '<' : '>';
            s += 4;
            continue;
        case 'a':
            if (left >= 5 && std::memcmp(s + 2, "mp;", 3) == 0) {
                *out++ = '&';
                s += 5;
                continue;
            }
            if (left >= 6 && std::memcmp(s + 2, "pos;", 4) == 0) {
                *out++ = '\'';
                s += 6;
                continue;
            }
            return nullptr;
        case 'q':
            if (left < 6 || std::memcmp(s + 2, "uot;", 4) != 0)
                return nullptr;
            *out++ = '"';
            s += 6;
            continue;
        case '#':
            break;
        default:
            return nullptr;
        }
        const auto *semi = static_cast<const char *>(std::memchr(s, ';', std::min<size_t>(left, 32)));
        if (!semi)
            return nullptr;
        const bool hex = s[2] == 'x';
        const char *digits = s + (hex ? 3 : 2);
        std::uint32_t c = 0;
        const auto [p, ec] = std::from_chars(digits, semi, c, hex ? 16 : 10);
        if (digits == semi || ec != std::errc() || p != semi)
            return nullptr;
        const bool xmlChar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
            || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!xmlChar)
            return nullptr;
        s = semi + 1;
        // UTF-8: at most 4 bytes, from a reference of at least 4 characters.
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
}

/// True when an attribute anywhere holds a reference, which the minimal parse leaves unresolved.
bool hasRawAttributeReference(const pugi::xml_node &root)
{
    pugi::xml_node n = root;
    while (n) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            if (std::strchr(a.value(), '&'))
                return true;
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != root)
            n = n.parent();
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return false;
}

/// Parses without resolving references or line ends: the answer's structure, with
/// texts as sent. A document type declaration still becomes a node (and is refused).
constexpr unsigned RawParseOptions = pugi::parse_cdata | pugi::parse_doctype;

enum class Read { Done, NeedsFullParse };

/// Reads a parsed envelope into `r`. With the raw texts of RawParseOptions, parsed in place
/// in `buffer`, the shapes that the raw tree cannot answer exactly (faults, element
/// content, references in attributes) are left to the full parse. `buffer` null: a
/// full parse.
Read readEnvelope(const pugi::xml_document &doc, const pugi::xml_parse_result &parsed, int httpStatus,
                  QByteArray *buffer, SoapEnvelope::Response &r)
{
    using namespace SoapEnvelope;
    const bool raw = buffer != nullptr;
    if (!parsed || !doc.document_element()) {
        r = faultResponse(SoapFault::Malformed, httpStatus,
                          QStringLiteral("The server's answer is incomplete or not well-formed XML (%1 at byte %2).")
                              .arg(QString::fromUtf8(parsed.description()))
                              .arg(parsed.offset));
        return Read::Done;
    }
    const pugi::xml_node envelope = doc.document_element();
    if (raw && hasRawAttributeReference(envelope))
        return Read::NeedsFullParse;
    const std::string_view envNs = namespaceOf(envelope);
    if (localName(envelope) != "Envelope" || !isEnvelopeNs(envNs)) {
        r = faultResponse(SoapFault::NotSoap, httpStatus,
                          QStringLiteral("The server's answer is not a SOAP envelope (its root element is <%1>).")
                              .arg(QString::fromUtf8(envelope.name()).left(64)));
        return Read::Done;
    }
    if (hasDoctype(doc)) {
        r = faultResponse(SoapFault::Dtd, httpStatus, QStringLiteral("The server's answer contains a document type declaration."));
        return Read::Done;
    }
    if (depthOf(envelope) > MaxDepth) {
        r = faultResponse(SoapFault::TooDeep, httpStatus, QStringLiteral("The server's answer is nested too deeply."));
        return Read::Done;
    }

    const pugi::xml_node body = child(envelope, envNs, "Body");
    if (!body) {
        r = faultResponse(SoapFault::NotSoap, httpStatus, QStringLiteral("The SOAP envelope has no body."));
        return Read::Done;
    }
    const pugi::xml_node first = firstElement(body);
    if (first && localName(first) == "Fault" && namespaceOf(first) == envNs) {
        if (raw)
            return Read::NeedsFullParse; // small: its texts are read from the full parse
        r = {};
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
        return Read::Done;
    }

    r = {};
    if (!first)
        return Read::Done; // an empty body: no return value
    // The wrapper's first child element is the return value (rpc accessor or the
    // document/literal response element's first child).
    pugi::xml_node value = firstElement(first);
    if (!value)
        return Read::Done;
    value = dereference(body, value);
    if (!value) {
        r = faultResponse(SoapFault::NotSoap, httpStatus,
                          QStringLiteral("The SOAP answer refers to a value that it does not contain."));
        return Read::Done;
    }
    const pugi::xml_attribute nil = attributeByLocalName(value, "nil");
    if (nil && (std::strcmp(nil.value(), "true") == 0 || std::strcmp(nil.value(), "1") == 0))
        return Read::Done;
    if (!raw) {
        r.result = textOf(value);
        return Read::Done;
    }
    if (firstElement(value))
        return Read::NeedsFullParse; // markup as the value: printed from the full parse
    // The usual answer: one text (rpc/encoded: the escaped result document). Resolved
    // texts are never longer than the raw ones: they are written over the start of the
    // parsed buffer when the texts lie in it (nothing of the tree is read after them),
    // else into a buffer of the raw size.
    size_t rawSize = 0;
    bool inBuffer = buffer != nullptr;
    for (pugi::xml_node c = value.first_child(); c; c = c.next_sibling()) {
        const char *text = c.value();
        rawSize += std::strlen(text);
        inBuffer = inBuffer && text >= buffer->constData() && text < buffer->constData() + buffer->size();
    }
    QByteArray own;
    QByteArray &target = inBuffer ? *buffer : own;
    if (!inBuffer)
        own = QByteArray(qsizetype(rawSize), Qt::Uninitialized);
    char *out = target.data();
    for (pugi::xml_node c = value.first_child(); c && out; c = c.next_sibling()) {
        const char *text = c.value();
        const size_t size = std::strlen(text);
        if (c.type() == pugi::node_cdata)
            out = copyNormalised(out, text, text + size);
        else if (c.type() == pugi::node_pcdata)
            out = unescape(out, text, size);
    }
    if (!out) {
        r = faultResponse(SoapFault::Malformed, httpStatus,
                          QStringLiteral("The server's answer holds a malformed character or entity reference."));
        return Read::Done;
    }
    target.truncate(out - target.constData());
    r.result = std::move(target);
    return Read::Done;
}

} // namespace

SoapEnvelope::Response SoapEnvelope::parseResponse(const char *data, size_t size, int httpStatus)
{
    if (size == 0)
        return faultResponse(SoapFault::NotSoap, httpStatus, QStringLiteral("The server sent an empty answer."));
    Response r;
    {
        // Most of an answer is its escaped return text: resolving it here, once, costs
        // less than pugixml's general unescaping, and the copy parsed in place becomes
        // the result without another allocation.
        QByteArray work(data, qsizetype(size));
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_buffer_inplace(work.data(), size, RawParseOptions);
        if (readEnvelope(doc, parsed, httpStatus, &work, r) == Read::Done)
            return r;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, ParseOptions);
    readEnvelope(doc, parsed, httpStatus, nullptr, r);
    return r;
}
