// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "wsdl.h"

#include "soapenvelope.h"
#include "soapxml.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

using namespace SoapXml;

namespace {

// Reads a WSDL 1.1 document, together with the documents it draws on, into one WsdlDocument that
// says where to send requests and which parts each operation takes. references lists the locations
// a document points at without loading them; parse is handed the loaded documents, and both admit
// a document only through loadChecked. parse first gathers the declarations of all documents into
// maps keyed by namespace and local name. Only then does it follow the names from port to binding
// to portType to message to schema element, so declarations may stand in any order and in any of
// the documents.
constexpr std::string_view WsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view Soap11BindingNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr std::string_view Soap12BindingNs = "http://schemas.xmlsoap.org/wsdl/soap12/";
constexpr std::string_view XsdNs = "http://www.w3.org/2001/XMLSchema";

QString str(std::string_view s)
{
    // The length goes along because a view of a prefix ends at the colon, not at a terminator.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString attr(const pugi::xml_node &n, const char *name)
{
    // pugixml gives an empty string for an absent attribute, so absent and empty look alike to the
    // callers, which treat both as "use the default".
    return QString::fromUtf8(n.attribute(name).value());
}

/// A QName-valued attribute resolved in the scope of its element.
WsdlQName qnameAttr(const pugi::xml_node &n, const char *name)
{
    const pugi::xml_attribute a = n.attribute(name);
    // Has to come before the lookup: an empty value has no prefix and would pick up the default
    // namespace, giving a name with a namespace but no local part. With xmlns:t="urn:a" in scope,
    // "t:Order" becomes { urn:a, Order }.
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

// A global schema declaration with the settings of the schema element around it. They are kept
// beside the node because the declaration of a local element depends on them, and a base type or
// group may come from a schema with other settings. The node is only a handle into its pugi
// document and must not outlive it.
struct SchemaDecl
{
    pugi::xml_node node;
    QString tns;
    bool qualifiedDefault = false;
};

// Lookup tables for the global declarations of all schemas. Elements, types and groups have a map
// each because XML Schema lets an element and a type share one name. Simple types are not
// recorded, so a failed type lookup also means "not a complex type".
struct Schemas
{
    QMap<QPair<QString, QString>, SchemaDecl> elements;
    QMap<QPair<QString, QString>, SchemaDecl> types;
    QMap<QPair<QString, QString>, SchemaDecl> groups; ///< named model groups

    /// `includeNs`: the namespace of the schema that includes this one, taken when it
    /// declares none itself.
    void add(const pugi::xml_node &schema, const QString &includeNs = {})
    {
        QString tns = attr(schema, "targetNamespace");
        if (tns.isEmpty())
            tns = includeNs;
        const bool qualified = attr(schema, "elementFormDefault") == QLatin1String("qualified");
        // Looks at direct children only, which are the global declarations; local elements are
        // reached later through collectParticles. A second declaration with the same namespace and
        // name replaces the first.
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

    // The result points into the map, and is null when no schema declared that name.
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
        // Ends types that extend themselves and groups that refer to each other, which would
        // otherwise recurse without end. Each step inward counts: from a type through
        // complexContent and extension into the base type's sequence, guard reaches 3. Content
        // below level 32 is left out without an error.
        if (guard > 32)
            return;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || namespaceOf(c) != XsdNs)
                continue;
            const std::string_view ln = localName(c);
            if (ln == "sequence" || ln == "all" || ln == "choice" || ln == "complexContent" || ln == "restriction") {
                collectParticles(c, scope, out, guard + 1);
            } else if (ln == "extension") {
                // Inherited elements come first, as XML Schema orders them, and are read with the
                // base type's own scope, since its schema may have another namespace or
                // elementFormDefault. A base that was not gathered adds nothing, but the
                // extension's own elements still follow.
                if (const SchemaDecl *base = type(qnameAttr(c, "base")))
                    collectParticles(base->node, *base, out, guard + 1);
                collectParticles(c, scope, out, guard + 1);
            } else if (ln == "group") {
                // The group's elements are inserted at the place of the reference, so the order of
                // arguments is kept, and they take the scope of the schema that defines the group.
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
                    // The type stands on the global declaration, not on the reference. If that
                    // declaration is not found, the part keeps its name and namespace and has an
                    // empty type.
                    if (const SchemaDecl *target = element(ref))
                        part.type = qnameAttr(target->node, "type");
                } else {
                    part.name = attr(c, "name");
                    part.type = qnameAttr(c, "type");
                    // An element's own form overrides the schema's default: with
                    // elementFormDefault="qualified", an element with form="unqualified" gets no
                    // namespace.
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

    /// The complex type of a global element, inline or named; null for a simple one.
    [[nodiscard]] pugi::xml_node complexTypeOf(const SchemaDecl &element) const
    {
        if (const pugi::xml_node inlineType = child(element.node, XsdNs, "complexType"))
            return inlineType;
        // A built-in type such as xsd:string ends here as a null node, since the map holds complex
        // types only.
        const SchemaDecl *named = type(qnameAttr(element.node, "type"));
        return named ? named->node : pugi::xml_node();
    }

    /// The child declarations of a global element's complex type (inline or named).
    [[nodiscard]] QList<WsdlPart> wrapperChildren(const SchemaDecl &element) const
    {
        QList<WsdlPart> out;
        // Prefers the inline type just as complexTypeOf does, but also has to pick the scope: an
        // inline type belongs to the element's schema, while a named one may come from a different
        // schema and is read with that schema's settings.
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
    // Without a parameterOrder the message order is the order of the call.
    if (order.isEmpty())
        return parts;
    QList<MessagePart> out;
    // Marks the parts already placed, so that each comes out exactly once even if a name is
    // repeated in the order. Parts a, b, c with the order "c result a" give c, a, b: "result"
    // matches no input part and is passed over, and b is added by the last loop.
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

// The attributes of one bound operation as written. An empty field means the attribute or its
// element was absent; parse fills in the defaults once the whole binding and the root document are
// known.
struct BindingOp
{
    QString soapAction;
    QString style;
    QString use;
    QString encodingStyle;
    QString ns;
};

// One SOAP binding. Its style applies to the operations that give none of their own, and the
// operations stay in document order.
struct Binding
{
    WsdlQName portType;
    WsdlDocument::SoapVersion version = WsdlDocument::SoapVersion::Soap11;
    QString style;
    QList<QPair<QString, BindingOp>> operations;
};

} // namespace

namespace {

// Imports of these vocabularies are left out of the references: their names are recognised by
// namespace here, not looked up in a loaded schema.
bool isStandardNamespace(std::string_view ns)
{
    return ns == XsdNs || ns == WsdlNs || ns == SoapEnvelope::SoapEncodingNamespace
        || ns == "http://www.w3.org/XML/1998/namespace" || ns == "http://www.w3.org/2001/XMLSchema-instance";
}

/// Loads one document of a WSDL load and checks what every one of them must pass.
bool loadChecked(pugi::xml_document &doc, const QByteArray &data, bool root, WsdlDocument::Error *error,
                 QString *errorText)
{
    // Both out pointers may be null. It returns false so that each check can report and leave in
    // one statement.
    auto failWith = [&](WsdlDocument::Error e, const QString &text) {
        if (error)
            *error = e;
        if (errorText)
            *errorText = text;
        return false;
    };
    // load_buffer parses a copy of the bytes, so the nodes stay valid after data is gone.
    const pugi::xml_parse_result parsed = doc.load_buffer(data.constData(), size_t(data.size()), ParseOptions);
    if (!parsed)
        return failWith(WsdlDocument::Error::NotXml, QStringLiteral("The WSDL document is not well-formed XML (%1).")
                                                         .arg(QString::fromUtf8(parsed.description())));
    // A bare schema is accepted as the top element only when root is false, that is, for a
    // document another one refers to. The main document has to be a definitions element.
    const pugi::xml_node top = doc.document_element();
    // An HTML page (with its doctype) is first of all not a WSDL document. Nothing was
    // expanded either way: pugixml does not expand declared entities.
    if (!is(top, WsdlNs, "definitions") && (root || !is(top, XsdNs, "schema")))
        return failWith(WsdlDocument::Error::NotWsdl,
                        QStringLiteral("The document is not a WSDL 1.1 document (its root element is <%1>).")
                            .arg(QString::fromUtf8(top.name()).left(64)));
    if (hasDoctype(doc))
        return failWith(WsdlDocument::Error::Dtd, QStringLiteral("The WSDL document contains a document type declaration."));
    // Limits how far each namespace lookup has to climb through the ancestors. The top element
    // counts as 0, so 256 levels below it still pass and 257 do not.
    if (depthOf(top) > SoapEnvelope::MaxDepth)
        return failWith(WsdlDocument::Error::TooDeep, QStringLiteral("The WSDL document is nested too deeply."));
    return true;
}

/// The located imports and includes of one schema element.
void schemaReferences(const pugi::xml_node &schema, const QUrl &base, QList<WsdlReference> &out)
{
    const QString tns = attr(schema, "targetNamespace");
    for (pugi::xml_node c = schema.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || namespaceOf(c) != XsdNs)
            continue;
        const std::string_view ln = localName(c);
        const QString location = attr(c, "schemaLocation").trimmed();
        // An import may name just a namespace, with no location; there is nothing to load for it.
        if (location.isEmpty())
            continue;
        if (ln == "import") {
            // An import without a namespace attribute compares as empty, matches no standard
            // namespace and is therefore kept. The second field stays empty because an imported
            // schema goes by its own target namespace.
            if (!isStandardNamespace(c.attribute("namespace").value()))
                out.append({ base.resolved(QUrl(location)), {} });
        } else if (ln == "include" || ln == "redefine") {
            // An included schema may lack a target namespace and then takes that of the schema
            // including it, so tns travels with the reference and comes back to parse as
            // includeNamespace. Relative locations resolve against the document's own URL:
            // "types.xsd" in "/svc/main.wsdl" becomes "/svc/types.xsd".
            out.append({ base.resolved(QUrl(location)), tns });
        }
    }
}

} // namespace

// Reports the direct references of this one document, in document order and with any repeats kept;
// it does not follow them. An empty list means there are none, while nullopt means the document
// itself was refused.
std::optional<QList<WsdlReference>> WsdlDocument::references(const QByteArray &data, const QUrl &base, bool root,
                                                             Error *error, QString *errorText)
{
    pugi::xml_document doc;
    if (!loadChecked(doc, data, root, error, errorText))
        return std::nullopt;
    QList<WsdlReference> out;
    const pugi::xml_node top = doc.document_element();
    if (is(top, XsdNs, "schema")) {
        schemaReferences(top, base, out);
    } else {
        // WSDL imports stand directly under the root, while schema references sit one level
        // deeper, in the schemas embedded in types.
        for (pugi::xml_node c = top.first_child(); c; c = c.next_sibling()) {
            if (is(c, WsdlNs, "import")) {
                const QString location = attr(c, "location").trimmed();
                if (!location.isEmpty() && !isStandardNamespace(c.attribute("namespace").value()))
                    out.append({ base.resolved(QUrl(location)), {} });
            } else if (is(c, WsdlNs, "types")) {
                for (pugi::xml_node sc = c.first_child(); sc; sc = sc.next_sibling()) {
                    if (is(sc, XsdNs, "schema"))
                        schemaReferences(sc, base, out);
                }
            }
        }
    }
    if (error)
        *error = Error::None;
    return out;
}

// Takes the imported documents as one flat list and does not act on import elements itself, so
// indirectly referenced documents have to be in the list too. The first document that fails its
// checks ends the whole parse.
std::optional<WsdlDocument> WsdlDocument::parse(const QByteArray &data, const QList<WsdlImported> &imported,
                                                Error *error, QString *errorText)
{
    auto failWith = [&](Error e, const QString &text) -> std::optional<WsdlDocument> {
        if (error)
            *error = e;
        if (errorText)
            *errorText = text;
        return std::nullopt;
    };

    // The declarations point into the documents: they live until the end.
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    // Held by pointer so that the documents stay in place while the vector grows; defs and the
    // nodes in the schema tables refer into them.
    docs.push_back(std::make_unique<pugi::xml_document>());
    if (!loadChecked(*docs.front(), data, true, error, errorText))
        return std::nullopt;
    const pugi::xml_node defs = docs.front()->document_element();
    for (const WsdlImported &imp : imported) {
        docs.push_back(std::make_unique<pugi::xml_document>());
        if (!loadChecked(*docs.back(), imp.data, false, error, errorText))
            return std::nullopt;
    }

    WsdlDocument wsdl;
    // Taken from the main document alone; it later serves as the body namespace for operations
    // that declare none.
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

    // Definitions are named in the target namespace of the document that holds them.
    auto addDefinitions = [&](const pugi::xml_node &definitions) {
        const QString tns = attr(definitions, "targetNamespace");
        for (pugi::xml_node top = definitions.first_child(); top; top = top.next_sibling()) {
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
                    // A part names either an element or a type. The one left out becomes an empty
                    // name, which the operation loop uses to tell the two apart.
                    if (is(p, WsdlNs, "part"))
                        parts.append({ attr(p, "name"), qnameAttr(p, "element"), qnameAttr(p, "type") });
                }
                messages.insert({ tns, name }, parts);
            } else if (ln == "portType") {
                QMap<QString, PortOp> ops;
                for (pugi::xml_node o = top.first_child(); o; o = o.next_sibling()) {
                    if (!is(o, WsdlNs, "operation"))
                        continue;
                    // An operation without an input is not recorded and later ends up with no
                    // parts. The parameterOrder text is split at any run of white space, and an
                    // absent one gives an empty list, meaning message order.
                    if (const pugi::xml_node in = child(o, WsdlNs, "input"))
                        ops.insert(attr(o, "name"), { qnameAttr(in, "message"),
                                                      attr(o, "parameterOrder").simplified().split(u' ', Qt::SkipEmptyParts) });
                }
                portTypes.insert({ tns, name }, ops);
            } else if (ln == "binding") {
                const pugi::xml_node sb = soapChild(top, "binding");
                if (!sb)
                    continue; // an HTTP or MIME binding
                Binding b;
                b.portType = qnameAttr(top, "type");
                // The namespace of the binding element is what tells SOAP 1.1 from 1.2; the
                // element's local name is the same in both.
                b.version = namespaceOf(sb) == Soap12BindingNs ? SoapVersion::Soap12 : SoapVersion::Soap11;
                b.style = attr(sb, "style");
                for (pugi::xml_node o = top.first_child(); o; o = o.next_sibling()) {
                    if (!is(o, WsdlNs, "operation"))
                        continue;
                    BindingOp bo;
                    // The SOAP operation and body elements are both looked up as optional. What
                    // they would have set stays empty and falls back to the binding's style,
                    // literal use and the main target namespace.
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
                bindings.insert({ tns, name }, b);
            } else if (ln == "service") {
                for (pugi::xml_node p = top.first_child(); p; p = p.next_sibling()) {
                    if (!is(p, WsdlNs, "port"))
                        continue;
                    // Ports for other transports have no SOAP address and are passed over.
                    const pugi::xml_node a = soapChild(p, "address");
                    if (!a)
                        continue;
                    ports.append({ qnameAttr(p, "binding"), attr(a, "location"),
                                   namespaceOf(a) == Soap12BindingNs ? SoapVersion::Soap12 : SoapVersion::Soap11 });
                }
            }
        }
    };

    addDefinitions(defs);
    // Starts at 1 because the main document is already done. docs holds it in front, so docs[i]
    // belongs to imported[i - 1].
    for (std::size_t i = 1; i < docs.size(); ++i) {
        const pugi::xml_node top = docs[i]->document_element();
        // A schema document has no definitions around it and goes straight into the tables, with
        // the namespace of the schema that included it in case it declares none.
        if (is(top, XsdNs, "schema"))
            schemas.add(top, imported.at(qsizetype(i - 1)).includeNamespace);
        else
            addDefinitions(top);
    }

    const Port *chosen = nullptr;
    for (const Port &p : ports) {
        // Leaves out ports whose binding was not recorded, such as one without a SOAP binding
        // element.
        if (!bindings.contains({ p.binding.ns, p.binding.local }))
            continue;
        // Takes the first SOAP 1.1 port, or the first 1.2 port if there is no 1.1. For ports 1.2,
        // 1.1, 1.1 the second one wins: it replaces the 1.2 port, and the third no longer meets
        // the condition.
        if (!chosen || (chosen->version == SoapVersion::Soap12 && p.version == SoapVersion::Soap11))
            chosen = &p;
    }
    if (!chosen)
        return failWith(Error::NoService, QStringLiteral("The WSDL document declares no SOAP service port."));

    // The loop above accepted only ports whose binding is in the map, so this lookup finds an
    // entry and does not insert a blank one.
    const Binding &binding = bindings[{ chosen->binding.ns, chosen->binding.local }];
    wsdl.soapAddress = chosen->address;
    wsdl.version = binding.version;
    // An unknown portType gives an empty map rather than an error; the operations are then still
    // listed, but without parts.
    const QMap<QString, PortOp> portOps = portTypes.value({ binding.portType.ns, binding.portType.local });

    // The wrapped convention: one part, whose element is named after the operation and
    // has a complex type (its children are the arguments). An element that is not
    // declared anywhere keeps the older reading as a wrapper without children.
    auto isWrapped = [&](const QString &opName, const QList<MessagePart> &parts) {
        if (parts.size() != 1 || parts.first().element.isEmpty() || parts.first().element.local != opName)
            return false;
        const SchemaDecl *decl = schemas.element(parts.first().element);
        // An element Ping of type xsd:string in an operation Ping is declared but has no complex
        // type, so it is read as bare, with the element itself as the single argument.
        return !decl || schemas.complexTypeOf(*decl);
    };

    for (const auto &[opName, bo] : binding.operations) {
        WsdlOperation op;
        op.name = opName;
        op.soapAction = bo.soapAction;
        // The operation's own style goes before the binding's. If neither is given, or the text is
        // anything but "rpc", the operation counts as document style.
        const QString style = bo.style.isEmpty() ? binding.style : bo.style;
        op.style = style == QLatin1String("rpc") ? WsdlOperation::Style::Rpc : WsdlOperation::Style::Document;
        op.use = bo.use == QLatin1String("encoded") ? WsdlOperation::Use::Encoded : WsdlOperation::Use::Literal;
        op.encodingStyle = bo.encodingStyle;
        // Encoded use without a declared encodingStyle gets the SOAP encoding namespace, so an
        // encoded operation does not leave here with an empty one.
        if (op.use == WsdlOperation::Use::Encoded && op.encodingStyle.isEmpty())
            op.encodingStyle = QString::fromLatin1(SoapEnvelope::SoapEncodingNamespace);
        op.bodyNamespace = bo.ns.isEmpty() ? wsdl.targetNamespace : bo.ns;

        const PortOp portOp = portOps.value(opName);
        // An unknown message gives an empty list, which leads to an operation without parts in
        // each of the three branches below.
        const QList<MessagePart> parts = messages.value({ portOp.input.ns, portOp.input.local });
        if (op.style == WsdlOperation::Style::Rpc) {
            // Parts of an rpc call are unqualified, hence false and no namespace; the body
            // namespace applies to the wrapper.
            for (const MessagePart &mp : inParameterOrder(parts, portOp.parameterOrder))
                op.parts.append({ mp.name, mp.type.isEmpty() ? WsdlQName() : mp.type, false, {} });
        } else if (isWrapped(opName, parts)) {
            // Wrapped: the single part's element is the wrapper; its children are the arguments.
            op.wrapper = parts.first().element;
            // An undeclared wrapper element leaves the parts empty, so the operation takes no
            // arguments.
            if (const SchemaDecl *decl = schemas.element(op.wrapper))
                op.parts = schemas.wrapperChildren(*decl);
        } else {
            // Bare: each part is one element directly in the body.
            for (const MessagePart &mp : parts) {
                // A part given by element is sent under the element's name and namespace, not the
                // part's name. A part given by type has only its own name to go by, and stays
                // unqualified.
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
