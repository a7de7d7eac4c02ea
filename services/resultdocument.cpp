// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "resultdocument.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

pugi::xml_node wrap(pugi::xml_node_struct *n)
{
    return pugi::xml_node(n);
}

QString toQString(const char *s)
{
    return QString::fromUtf8(s, qsizetype(std::strlen(s)));
}

bool isTextNode(const pugi::xml_node &n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Documents are parsed with parse_embed_pcdata: an element's leading text is its own
// value() rather than a child node, which halves the nodes of a record list. Text
// therefore comes from element values as well as from text nodes, in document order
// (the embedded text precedes every child).

// Iterative so that no input can exhaust the stack.
void appendText(const pugi::xml_node &start, std::string &out)
{
    if (start.type() == pugi::node_element)
        out += start.value();
    pugi::xml_node n = start.first_child();
    while (n) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element)
            out += n.value();
        if (type == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != start)
            n = n.parent();
        if (!n || n == start)
            break;
        n = n.next_sibling();
    }
}

QString elementText(const pugi::xml_node &e)
{
    if (!e)
        return {};
    const pugi::xml_node first = e.first_child();
    // Fast paths: the usual shapes of a field, its text embedded or one CDATA section.
    if (!first)
        return toQString(e.value());
    if (!first.next_sibling() && isTextNode(first) && !*e.value())
        return toQString(first.value());
    std::string out;
    appendText(e, out);
    return QString::fromStdString(out);
}

/// Stops a traversal as soon as it is deeper than the limit. The walk runs inside
/// pugixml, so it costs far less than stepping node by node from outside.
struct DepthGuard : pugi::xml_tree_walker
{
    int limit = 0;
    bool tooDeep = false;
    bool for_each(pugi::xml_node &) override
    {
        if (depth() >= limit) {
            tooDeep = true;
            return false;
        }
        return true;
    }
};

using NameIndex = std::unordered_map<std::string_view, int>;

const NameIndex &indexFor(std::span<const char *const> names)
{
    // Keyed by the address of the caller's static name table.
    static std::unordered_map<const void *, NameIndex> cache;
    auto it = cache.find(names.data());
    if (it != cache.end())
        return it->second;
    NameIndex index;
    index.reserve(names.size() * 2);
    for (size_t i = 0; i < names.size(); ++i)
        index.emplace(names[i], int(i)); // the first of duplicate names wins
    return cache.emplace(names.data(), std::move(index)).first->second;
}

} // namespace

QString ResultElement::name() const
{
    return m_node ? toQString(wrap(m_node).name()) : QString();
}

QString ResultElement::text() const
{
    return elementText(wrap(m_node));
}

ResultElement ResultElement::child(const char *name) const
{
    if (!m_node)
        return {};
    return ResultElement(wrap(m_node).child(name).internal_object());
}

QString ResultElement::childText(const char *name) const
{
    if (!m_node)
        return {};
    return elementText(wrap(m_node).child(name));
}

std::vector<ResultElement> ResultElement::children(const char *name) const
{
    std::vector<ResultElement> out;
    if (!m_node)
        return out;
    for (pugi::xml_node c = wrap(m_node).child(name); c; c = c.next_sibling(name))
        out.push_back(ResultElement(c.internal_object()));
    return out;
}

std::vector<ResultElement> ResultElement::children() const
{
    std::vector<ResultElement> out;
    if (!m_node)
        return out;
    for (pugi::xml_node c = wrap(m_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            out.push_back(ResultElement(c.internal_object()));
    }
    return out;
}

std::vector<ResultElement> ResultElement::descendants(const char *name) const
{
    std::vector<ResultElement> out;
    if (!m_node)
        return out;
    const pugi::xml_node start = wrap(m_node);
    pugi::xml_node n = start.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            if (std::strcmp(n.name(), name) == 0)
                out.push_back(ResultElement(n.internal_object()));
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
        }
        while (n && !n.next_sibling() && n != start)
            n = n.parent();
        if (!n || n == start)
            break;
        n = n.next_sibling();
    }
    return out;
}

QStringList ResultElement::childTexts(std::span<const char *const> names) const
{
    QStringList out;
    out.resize(qsizetype(names.size()));
    if (!m_node)
        return out;
    // Children usually come in the order of the names: try the expected name first and
    // fall back to the name index only for elements out of that order.
    std::vector<bool> seen(names.size(), false);
    const NameIndex *index = nullptr;
    size_t expected = 0;
    for (pugi::xml_node c = wrap(m_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char *name = c.name();
        size_t at = names.size();
        if (expected < names.size() && std::strcmp(name, names[expected]) == 0) {
            at = expected;
        } else {
            if (!index)
                index = &indexFor(names);
            const auto it = index->find(std::string_view(name));
            if (it != index->end())
                at = size_t(it->second);
        }
        if (at == names.size() || seen[at])
            continue;
        seen[at] = true;
        expected = at + 1;
        if (!c.first_child() && !*c.value())
            continue; // empty element: the empty text, without an allocation
        out[qsizetype(at)] = elementText(c);
    }
    return out;
}

void ResultElement::visitChildren(ChildVisitor visitor, void *context) const
{
    if (!m_node)
        return;
    for (pugi::xml_node c = wrap(m_node).first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const ResultElement child(c.internal_object());
        // Every pugixml accessor is a call into the library: each is asked once.
        const pugi::xml_node first = c.first_child();
        const pugi::xml_node_type type = first.type();
        if (type == pugi::node_null) {
            const char *text = c.value(); // embedded text, or "" for an empty element
            visitor(context, c.name(), text, std::strlen(text), child);
        } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !first.next_sibling() && !*c.value()) {
            const char *text = first.value();
            visitor(context, c.name(), text, std::strlen(text), child);
        } else {
            visitor(context, c.name(), nullptr, 0, child);
        }
    }
}

ResultDocument::ResultDocument() = default;
ResultDocument::~ResultDocument() = default;
ResultDocument::ResultDocument(ResultDocument &&) noexcept = default;
ResultDocument &ResultDocument::operator=(ResultDocument &&) noexcept = default;

ResultDocument ResultDocument::parse(const QString &text, qsizetype maxBytes)
{
    ResultDocument doc;
    doc.load(text.toUtf8(), maxBytes);
    if (!doc.isError() && !doc.isXml())
        doc.m_plainText = text;
    return doc;
}

ResultDocument ResultDocument::parse(const QByteArray &utf8, qsizetype maxBytes)
{
    ResultDocument doc;
    doc.load(utf8, maxBytes);
    if (!doc.isError() && !doc.isXml())
        doc.m_plainText = QString::fromUtf8(utf8);
    return doc;
}

void ResultDocument::load(QByteArray buffer, qsizetype maxBytes)
{
    if (buffer.size() > maxBytes) {
        m_error = QStringLiteral("The answer is too large (%1 bytes).").arg(buffer.size());
        return;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_doctype keeps a declaration as a node so that it can be refused below;
    // pugixml never expands entities other than the five predefined ones.
    // parse_fragment keeps text beside the root, so that "Sorry <b>bad</b> password" stays
    // plain text instead of becoming a document whose root is <b>.
    const unsigned options =
        pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata | pugi::parse_fragment;
    char *data = buffer.data(); // detaches a shared buffer: the parse writes into it
    const pugi::xml_parse_result result =
        doc->load_buffer_inplace(data, size_t(buffer.size()), options, pugi::encoding_utf8);
    if (!result || !doc->document_element())
        return; // plain text
    int elements = 0;
    bool strayText = false;
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_doctype:
            m_error = QStringLiteral("The answer contains a document type declaration.");
            return;
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            strayText = true;
            break;
        default:
            break;
        }
    }
    if (elements != 1 || strayText)
        return; // not one document: plain text
    DepthGuard guard;
    guard.limit = MaxDepth;
    doc->document_element().traverse(guard);
    if (guard.tooDeep) {
        m_error = QStringLiteral("The answer is nested too deeply.");
        return;
    }
    m_buffer = std::move(buffer);
    m_doc = std::move(doc);
}

bool ResultDocument::isXml() const
{
    return m_doc != nullptr;
}

ResultElement ResultDocument::root() const
{
    if (!m_doc)
        return {};
    return ResultElement(m_doc->document_element().internal_object());
}

QString ResultDocument::text() const
{
    if (!m_doc)
        return m_plainText;
    std::string out;
    appendText(*m_doc, out);
    return QString::fromStdString(out);
}

std::vector<ResultElement> ResultDocument::children(const char *a, const char *b) const
{
    std::vector<ResultElement> out;
    for (const ResultElement &outer : root().children(a)) {
        auto inner = outer.children(b);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

std::vector<ResultElement> ResultDocument::any(const char *name) const
{
    return root().descendants(name);
}
