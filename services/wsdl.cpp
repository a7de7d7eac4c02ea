// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "wsdl.h"

#include "soapenvelope.h"
#include "soapxml.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

using namespace SoapXml;

namespace {

constexpr std::string_view WsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view Soap11BindingNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr std::string_view Soap12BindingNs = "http://schemas.xmlsoap.org/wsdl/soap12/";
constexpr std::string_view XsdNs = "http://www.w3.org/2001/XMLSchema";

QString str(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString attr(const pugi::xml_node &n, const char *name)
{
    return QString::fromUtf8(n.attribute(name).value());
}

/// A QName-valued attribute resolved in the scope of its element.
WsdlQName qnameAttr(const pugi::xml_node &n, const char *name)
{
    const pugi::xml_attribute a = n.attribute(name);
    if (!a)
        return {};
    const std::string_view v(a.value());
    return { str(namespaceForPrefix(n, prefixOf(v))), str(localName(v)) };
}

bool isSoapBindingNs(std::string_view ns)
{
    return ns == Soap11BindingNs || ns == Soap12BindingNs;
}

/// First child in either SOAP binding namespace with that local name.
pugi::xml_node soapChild(const pugi::xml_node &parent, std::string_view local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c) == local && isSoapBindingNs(namespaceOf(c)))
            return c;
    }
    return {};
}

struct SchemaDecl
{
    pugi::xml_node node;
    QString tns;
    bool qualifiedDefault = false;
};

struct Schemas
{
    QMap<QPair<QString, QString>, SchemaDecl> elements;
    QMap<QPair<QString, QString>, SchemaDecl> types;
    QMap<QPair<QString, QString>, SchemaDecl> groups; ///< named model groups

    void add(const pugi::xml_node &schema)
    {
        const QString tns = attr(schema, "targetNamespace");
        const bool qualified = attr(schema, "elementFormDefault") == QLatin1String("qualified");
        for (pugi::xml_node c = schema.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || namespaceOf(c) != XsdNs)
                continue;
            const QString name = attr(c, "name");
            if (name.isEmpty())
                continue;
            if (localName(c) == "element")
                elements.insert({ tns, name }, { c, tns, qualified });
            else if (localName(c) == "complexType")
                types.insert({ tns, name }, { c, tns, qualified });
            else if (localName(c) == "group")
                groups.insert({ tns, name }, { c, tns, qualified });
        }
    }

    [[nodiscard]] const SchemaDecl *element(const WsdlQName &q) const
    {
        auto it = elements.constFind({ q.ns, q.local });
        return it == elements.constEnd() ? nullptr : &*it;
    }
    [[nodiscard]] const SchemaDecl *type(const WsdlQName &q) const
    {
        auto it = types.constFind({ q.ns, q.local });
        return it == types.constEnd() ? nullptr : &*it;
    }

    /// Child element declarations of a complex type, in order (sequence, all, choice,
    /// named model groups, complexContent extensions of named base types and
    /// restrictions, which restate their content).
    void collectParticles(const pugi::xml_node &node, const SchemaDecl &scope, QList<WsdlPart> &out, int guard = 0) const
    {
        if (guard > 32)
            return;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || namespaceOf(c) != XsdNs)
                continue;
            const std::string_view ln = localName(c);
            if (ln == "sequence" || ln == "all" || ln == "choice" || ln == "complexContent" || ln == "restriction") {
                collectParticles(c, scope, out, guard + 1);
            } else if (ln == "extension") {
                if (const SchemaDecl *base = type(qnameAttr(c, "base")))
                    collectParticles(base->node, *base, out, guard + 1);
                collectParticles(c, scope, out, guard + 1);
            } else if (ln == "group") {
                const WsdlQName ref = qnameAttr(c, "ref");
                const auto it = groups.constFind({ ref.ns, ref.local });
                if (it != groups.constEnd())
                    collectParticles(it->node, *it, out, guard + 1);
            } else if (ln == "element") {
                WsdlPart part;
                const WsdlQName ref = qnameAttr(c, "ref");
                if (!ref.isEmpty()) {
                    // A reference to a global element: always qualified by its schema.
                    part.name = ref.local;
                    part.qualified = !ref.ns.isEmpty();
                    part.ns = ref.ns;
                    if (const SchemaDecl *target = element(ref))
                        part.type = qnameAttr(target->node, "type");
                } else {
                    part.name = attr(c, "name");
                    part.type = qnameAttr(c, "type");
                    const QString form = attr(c, "form");
                    // Qualified by a schema without a target namespace is no namespace at all.
                    part.qualified = (form.isEmpty() ? scope.qualifiedDefault : form == QLatin1String("qualified"))
                        && !scope.tns.isEmpty();
                    part.ns = part.qualified ? scope.tns : QString();
                }
                if (!part.name.isEmpty())
                    out.append(part);
            }
        }
    }

    /// The child declarations of a global element's complex type (inline or named).
    [[nodiscard]] QList<WsdlPart> wrapperChildren(const SchemaDecl &element) const
    {
        QList<WsdlPart> out;
        if (const pugi::xml_node inlineType = child(element.node, XsdNs, "complexType"))
            collectParticles(inlineType, element, out);
        else if (const SchemaDecl *named = type(qnameAttr(element.node, "type")))
            collectParticles(named->node, *named, out);
        return out;
    }
};

struct MessagePart
{
    QString name;
    WsdlQName element;
    WsdlQName type;
};

/// A portType operation: its input message and the rpc signature's parameter order.
struct PortOp
{
    WsdlQName input;
    QStringList parameterOrder;
};

/// rpc: the input parts in the order of the call's parameters (parameterOrder, which may
/// also name output parts), then any part it leaves out, in message order.
QList<MessagePart> inParameterOrder(const QList<MessagePart> &parts, const QStringList &order)
{
    if (order.isEmpty())
        return parts;
    QList<MessagePart> out;
    QList<bool> taken(parts.size(), false);
    for (const QString &name : order) {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (!taken[i] && parts[i].name == name) {
                taken[i] = true;
                out.append(parts[i]);
                break;
            }
        }
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!taken[i])
            out.append(parts[i]);
    }
    return out;
}

struct BindingOp
{
    QString soapAction;
    QString style;
    QString use;
    QString encodingStyle;
    QString ns;
};

struct Binding
{
    WsdlQName portType;
    WsdlDocument::SoapVersion version = WsdlDocument::SoapVersion::Soap11;
    QString style;
    QList<QPair<QString, BindingOp>> operations;
};

} // namespace

std::optional<WsdlDocument> WsdlDocument::parse(const QByteArray &data, Error *error, QString *errorText)
{
    auto failWith = [&](Error e, const QString &text) -> std::optional<WsdlDocument> {
        if (error)
            *error = e;
        if (errorText)
            *errorText = text;
        return std::nullopt;
    };

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.constData(), size_t(data.size()), ParseOptions);
    if (!parsed)
        return failWith(Error::NotXml, QStringLiteral("The WSDL document is not well-formed XML (%1).")
                                           .arg(QString::fromUtf8(parsed.description())));
    const pugi::xml_node defs = doc.document_element();
    // An HTML page (with its doctype) is first of all not a WSDL document. Nothing was
    // expanded either way: pugixml does not expand declared entities.
    if (!is(defs, WsdlNs, "definitions"))
        return failWith(Error::NotWsdl, QStringLiteral("The document is not a WSDL 1.1 document (its root element is <%1>).")
                                            .arg(QString::fromUtf8(defs.name()).left(64)));
    if (hasDoctype(doc))
        return failWith(Error::Dtd, QStringLiteral("The WSDL document contains a document type declaration."));
    if (depthOf(defs) > SoapEnvelope::MaxDepth)
        return failWith(Error::TooDeep, QStringLiteral("The WSDL document is nested too deeply."));

    WsdlDocument wsdl;
    wsdl.targetNamespace = attr(defs, "targetNamespace");

    Schemas schemas;
    QMap<QPair<QString, QString>, QList<MessagePart>> messages;
    QMap<QPair<QString, QString>, QMap<QString, PortOp>> portTypes;
    QMap<QPair<QString, QString>, Binding> bindings;
    struct Port
    {
        WsdlQName binding;
        QString address;
        SoapVersion version;
    };
    QList<Port> ports;

    for (pugi::xml_node top = defs.first_child(); top; top = top.next_sibling()) {
        if (top.type() != pugi::node_element || namespaceOf(top) != WsdlNs)
            continue;
        const std::string_view ln = localName(top);
        const QString name = attr(top, "name");
        if (ln == "types") {
            for (pugi::xml_node s = top.first_child(); s; s = s.next_sibling()) {
                if (is(s, XsdNs, "schema"))
                    schemas.add(s);
            }
        } else if (ln == "message") {
            QList<MessagePart> parts;
            for (pugi::xml_node p = top.first_child(); p; p = p.next_sibling()) {
                if (is(p, WsdlNs, "part"))
                    parts.append({ attr(p, "name"), qnameAttr(p, "element"), qnameAttr(p, "type") });
            }
            messages.insert({ wsdl.targetNamespace, name }, parts);
        } else if (ln == "portType") {
            QMap<QString, PortOp> ops;
            for (pugi::xml_node o = top.first_child(); o; o = o.next_sibling()) {
                if (!is(o, WsdlNs, "operation"))
                    continue;
                if (const pugi::xml_node in = child(o, WsdlNs, "input"))
                    ops.insert(attr(o, "name"), { qnameAttr(in, "message"),
                                                  attr(o, "parameterOrder").simplified().split(u' ', Qt::SkipEmptyParts) });
            }
            portTypes.insert({ wsdl.targetNamespace, name }, ops);
        } else if (ln == "binding") {
            const pugi::xml_node sb = soapChild(top, "binding");
            if (!sb)
                continue; // an HTTP or MIME binding
            Binding b;
            b.portType = qnameAttr(top, "type");
            b.version = namespaceOf(sb) == Soap12BindingNs ? SoapVersion::Soap12 : SoapVersion::Soap11;
            b.style = attr(sb, "style");
            for (pugi::xml_node o = top.first_child(); o; o = o.next_sibling()) {
                if (!is(o, WsdlNs, "operation"))
                    continue;
                BindingOp bo;
                if (const pugi::xml_node so = soapChild(o, "operation")) {
                    bo.soapAction = attr(so, "soapAction");
                    bo.style = attr(so, "style");
                }
                if (const pugi::xml_node in = child(o, WsdlNs, "input")) {
                    if (const pugi::xml_node body = soapChild(in, "body")) {
                        bo.use = attr(body, "use");
                        bo.encodingStyle = attr(body, "encodingStyle");
                        bo.ns = attr(body, "namespace");
                    }
                }
                b.operations.append({ attr(o, "name"), bo });
            }
            bindings.insert({ wsdl.targetNamespace, name }, b);
        } else if (ln == "service") {
            for (pugi::xml_node p = top.first_child(); p; p = p.next_sibling()) {
                if (!is(p, WsdlNs, "port"))
                    continue;
                const pugi::xml_node a = soapChild(p, "address");
                if (!a)
                    continue;
                ports.append({ qnameAttr(p, "binding"), attr(a, "location"),
                               namespaceOf(a) == Soap12BindingNs ? SoapVersion::Soap12 : SoapVersion::Soap11 });
            }
        }
    }

    const Port *chosen = nullptr;
    for (const Port &p : ports) {
        if (!bindings.contains({ p.binding.ns, p.binding.local }))
            continue;
        if (!chosen || (chosen->version == SoapVersion::Soap12 && p.version == SoapVersion::Soap11))
            chosen = &p;
    }
    if (!chosen)
        return failWith(Error::NoService, QStringLiteral("The WSDL document declares no SOAP service port."));

    const Binding &binding = bindings[{ chosen->binding.ns, chosen->binding.local }];
    wsdl.soapAddress = chosen->address;
    wsdl.version = binding.version;
    const QMap<QString, PortOp> portOps = portTypes.value({ binding.portType.ns, binding.portType.local });

    for (const auto &[opName, bo] : binding.operations) {
        WsdlOperation op;
        op.name = opName;
        op.soapAction = bo.soapAction;
        const QString style = bo.style.isEmpty() ? binding.style : bo.style;
        op.style = style == QLatin1String("rpc") ? WsdlOperation::Style::Rpc : WsdlOperation::Style::Document;
        op.use = bo.use == QLatin1String("encoded") ? WsdlOperation::Use::Encoded : WsdlOperation::Use::Literal;
        op.encodingStyle = bo.encodingStyle;
        if (op.use == WsdlOperation::Use::Encoded && op.encodingStyle.isEmpty())
            op.encodingStyle = QString::fromLatin1(SoapEnvelope::SoapEncodingNamespace);
        op.bodyNamespace = bo.ns.isEmpty() ? wsdl.targetNamespace : bo.ns;

        const PortOp portOp = portOps.value(opName);
        const QList<MessagePart> parts = messages.value({ portOp.input.ns, portOp.input.local });
        if (op.style == WsdlOperation::Style::Rpc) {
            for (const MessagePart &mp : inParameterOrder(parts, portOp.parameterOrder))
                op.parts.append({ mp.name, mp.type.isEmpty() ? WsdlQName() : mp.type, false, {} });
        } else if (parts.size() == 1 && !parts.first().element.isEmpty()) {
            // Wrapped: the single part's element is the wrapper; its children are the arguments.
            op.wrapper = parts.first().element;
            if (const SchemaDecl *decl = schemas.element(op.wrapper))
                op.parts = schemas.wrapperChildren(*decl);
        } else {
            // Bare: each part is one element directly in the body.
            for (const MessagePart &mp : parts) {
                if (!mp.element.isEmpty())
                    op.parts.append({ mp.element.local, {}, !mp.element.ns.isEmpty(), mp.element.ns });
                else
                    op.parts.append({ mp.name, mp.type, false, {} });
            }
        }
        wsdl.operations.insert(opName, op);
    }

    if (error)
        *error = Error::None;
    return wsdl;
}
