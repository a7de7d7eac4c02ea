// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// Namespace-aware helpers over pugixml (which itself ignores namespaces), shared by the
// WSDL reader and the envelope reader. Internal to services/.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace SoapXml {

/// Local part of a prefixed name ("soap:Body" -> "Body").
inline std::string_view localName(std::string_view qname)
{
    const size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

inline std::string_view prefixOf(std::string_view qname)
{
    const size_t colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

inline std::string_view localName(const pugi::xml_node &n)
{
    return localName(std::string_view(n.name()));
}

/// Namespace URI bound to `prefix` in scope at `n` ("" prefix: the default namespace).
inline std::string_view namespaceForPrefix(pugi::xml_node n, std::string_view prefix)
{
    if (prefix == "xml")
        return "http://www.w3.org/XML/1998/namespace";
    std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (; n && n.type() == pugi::node_element; n = n.parent()) {
        if (const pugi::xml_attribute a = n.attribute(attr.c_str()))
            return a.value();
    }
    return {};
}

/// Namespace URI of an element's own name.
inline std::string_view namespaceOf(const pugi::xml_node &n)
{
    return namespaceForPrefix(n, prefixOf(n.name()));
}

/// True for an element with that local name in that namespace.
inline bool is(const pugi::xml_node &n, std::string_view ns, std::string_view local)
{
    return n.type() == pugi::node_element && localName(n) == local && namespaceOf(n) == ns;
}

/// First child element with that local name in that namespace.
inline pugi::xml_node child(const pugi::xml_node &parent, std::string_view ns, std::string_view local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (is(c, ns, local))
            return c;
    }
    return {};
}

inline pugi::xml_node firstElement(const pugi::xml_node &parent)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return c;
    }
    return {};
}

/// Attribute by local name, whatever its prefix (e.g. xsi:nil, SOAP-ENV:encodingStyle).
inline pugi::xml_attribute attributeByLocalName(const pugi::xml_node &n, std::string_view local)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name(a.name());
        if (localName(name) == local && prefixOf(name) != "xmlns" && name != "xmlns")
            return a;
    }
    return {};
}

/// Deepest element nesting below `root` (iterative: no input can exhaust the stack).
inline int depthOf(const pugi::xml_node &root)
{
    int depth = 0;
    int maxDepth = 0;
    pugi::xml_node n = root;
    while (n) {
        if (n.first_child()) {
            n = n.first_child();
            maxDepth = std::max(maxDepth, ++depth);
            continue;
        }
        while (n && !n.next_sibling() && n != root) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return maxDepth;
}

inline bool hasDoctype(const pugi::xml_document &doc)
{
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype)
            return true;
    }
    return false;
}

/// Parse options: the default set, keeping a document type declaration as a node so
/// that it can be refused. pugixml expands only the five predefined entities and
/// character references, never declared ones, and never reads external resources.
inline constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_doctype;

} // namespace SoapXml
