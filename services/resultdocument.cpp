// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "resultdocument.h"

#include <pugixml.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The flat scan. It accepts only what it checks completely; anything else (attributes,
// comments, CDATA, processing instructions, character references, carriage returns,
// deeper nesting, mixed content) is left to the tree, so a document it accepts reads
// exactly as the tree reads it.
enum CharClass : unsigned char { PlainChar, SpaceChar, OpenChar, AmpChar, StopChar };
constexpr std::array<unsigned char, 256> charClasses = [] {
    std::array<unsigned char, 256> t {};
    t[' '] = t['\t'] = t['\n'] = SpaceChar;
    t['<'] = OpenChar;
    t['&'] = AmpChar;
    t['\0'] = t['\r'] = StopChar; // NUL ends a pugixml parse; line ends are normalised by the tree
    return t;
}();
constexpr std::array<bool, 256> nameChars = [] {
    std::array<bool, 256> t {};
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = t[size_t(c - 'a' + 'A')] = true;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = true;
    t['_'] = t[':'] = t['.'] = t['-'] = true;
    return t;
}();

/// Names are short: a call to memcmp costs more than comparing them here.
bool sameBytes(const char *a, const char *b, size_t n)
{
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; n > 0; ++a, ++b, --n) {
        if (*a != *b)
            return false;
    }
    return true;
}

class FlatScan
{
public:
    FlatScan(const char *data, size_t size) : m_p(data), m_end(data + size) { }

    bool atEnd() const { return m_p == m_end; }
    bool at(char c) const { return m_p < m_end && *m_p == c; }
    /// Takes the '<' that at('<') found.
    void take() { ++m_p; }
    bool skip(std::string_view s)
    {
        if (size_t(m_end - m_p) < s.size() || std::memcmp(m_p, s.data(), s.size()) != 0)
            return false;
        m_p += s.size();
        return true;
    }
    void skipSpace()
    {
        while (m_p < m_end && charClasses[uchar(*m_p)] == SpaceChar)
            ++m_p;
    }
    /// `<?xml ...?>` at the very start: skipped, as the tree does.
    bool skipDeclaration()
    {
        if (!skip("<?xml") || m_p == m_end || charClasses[uchar(*m_p)] != SpaceChar)
            return false;
        for (; m_p + 1 < m_end; ++m_p) {
            // Printable ASCII only: a NUL, for one, would end the tree's parse here.
            const uchar c = uchar(*m_p);
            if (c == '<' || c > 0x7E || (c < 0x20 && c != '\t' && c != '\n'))
                return false;
            if (m_p[0] == '?' && m_p[1] == '>') {
                m_p += 2;
                return true;
            }
        }
        return false;
    }

    enum Tag { Bad, Open, Closed };
    /// After '<': an element name and '>' or '/>'.
    Tag startTag(const char **name, quint32 *size)
    {
        const char *const b = m_p;
        if (m_p == m_end || !nameChars[uchar(*m_p)] || (*m_p >= '0' && *m_p <= '9') || *m_p == '.' || *m_p == '-')
            return Bad;
        while (m_p < m_end && nameChars[uchar(*m_p)])
            ++m_p;
        if (m_p - b > 0xFFFF)
            return Bad;
        *name = b;
        *size = quint32(m_p - b);
        if (m_p < m_end && *m_p == '>') {
            ++m_p;
            return Open;
        }
        if (m_end - m_p >= 2 && m_p[0] == '/' && m_p[1] == '>') {
            m_p += 2;
            return Closed;
        }
        return Bad;
    }
    /// `</name>`
    bool endTag(const char *name, quint32 size)
    {
        if (size_t(m_end - m_p) <= size + 2 || m_p[0] != '<' || m_p[1] != '/' || !sameBytes(m_p + 2, name, size)
            || m_p[size + 2] != '>')
            return false;
        m_p += size + 3;
        return true;
    }
    /// Inside the element `parent`: white space, then its end tag or a child's start tag
    /// (`tag` Open or Closed, with the child's name). Either is taken.
    enum Step { Failed, ParentEnd, Child };
    Step nextChild(const char *parent, quint32 parentSize, const char **name, quint32 *size, Tag *tag)
    {
        skipSpace();
        if (!at('<'))
            return Failed;
        if (endTag(parent, parentSize))
            return ParentEnd;
        ++m_p;
        *tag = startTag(name, size);
        return *tag == Bad ? Failed : Child;
    }

    /// Up to the next byte that is not plain text or white space.
    void skipText()
    {
#if defined(__SSE2__)
        const __m128i open = _mm_set1_epi8('<');
        const __m128i amp = _mm_set1_epi8('&');
        const __m128i nul = _mm_setzero_si128();
        const __m128i cr = _mm_set1_epi8('\r');
        while (m_end - m_p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_p));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, amp)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, cr)));
            const int mask = _mm_movemask_epi8(hit);
            if (mask) {
                m_p += std::countr_zero(unsigned(mask));
                return;
            }
            m_p += 16;
        }
#endif
        while (m_p < m_end && charClasses[uchar(*m_p)] <= SpaceChar)
            ++m_p;
    }

    /// A field's text up to the next '<' (not taken). `resolved`: it holds references.
    bool text(const char **b, const char **e, bool *blank, bool *resolved)
    {
        *b = m_p;
        bool amp = false;
        for (;;) {
            skipText();
            if (m_p == m_end || charClasses[uchar(*m_p)] == StopChar)
                return false;
            if (*m_p == '<')
                break;
            amp = true;
            ++m_p;
        }
        *e = m_p;
        *resolved = amp;
        const char *c = *b;
        while (c < m_p && charClasses[uchar(*c)] == SpaceChar)
            ++c;
        *blank = c == m_p;
        return true;
    }

private:
    const char *m_p;
    const char *const m_end;
};

/// Appends [b, e) with the five predefined references resolved; false for any other.
bool resolveReferences(const char *b, const char *e, std::vector<char> &out)
{
    static constexpr std::array<std::pair<std::string_view, char>, 5> refs { {
        { "&lt;", '<' }, { "&gt;", '>' }, { "&amp;", '&' }, { "&quot;", '"' }, { "&apos;", '\'' } } };
    while (b < e) {
        const auto *amp = static_cast<const char *>(std::memchr(b, '&', size_t(e - b)));
        const char *run = amp ? amp : e;
        out.insert(out.end(), b, run);
        if (!amp)
            return true;
        b = nullptr;
        for (const auto &[ref, c] : refs) {
            if (size_t(e - amp) >= ref.size() && std::memcmp(amp, ref.data(), ref.size()) == 0) {
                out.push_back(c);
                b = amp + ref.size();
                break;
            }
        }
        if (!b)
            return false;
    }
    return true;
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
            visitor(context, std::string_view(c.name()), text, std::strlen(text), child);
        } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !first.next_sibling() && !*c.value()) {
            const char *text = first.value();
            visitor(context, std::string_view(c.name()), text, std::strlen(text), child);
        } else {
            visitor(context, std::string_view(c.name()), nullptr, 0, child);
        }
    }
}

namespace {

/// The tree of `buffer`, parsed in place; null for plain text, or with `error` set when refused.
std::unique_ptr<pugi::xml_document> parseTree(QByteArray &buffer, QString *error)
{
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_doctype keeps a declaration as a node so that it can be refused below;
    // pugixml never expands entities other than the five predefined ones.
    // parse_fragment keeps text beside the root, so that "Sorry <b>bad</b> password" stays
    // plain text instead of becoming a document whose root is <b>.
    const unsigned options =
        pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata | pugi::parse_fragment;
    // A document ends with markup. pugixml's in-place parse loses a single character of
    // text after the root, which would otherwise turn "<r/>x" into a document.
    qsizetype last = buffer.size() - 1;
    while (last >= 0 && (buffer[last] == ' ' || buffer[last] == '\t' || buffer[last] == '\n' || buffer[last] == '\r'))
        --last;
    if (last < 0 || buffer[last] != '>')
        return nullptr;
    char *data = buffer.data(); // detaches a shared buffer: the parse writes into it
    const pugi::xml_parse_result result =
        doc->load_buffer_inplace(data, size_t(buffer.size()), options, pugi::encoding_utf8);
    if (!result || !doc->document_element())
        return nullptr; // plain text
    int elements = 0;
    bool strayText = false;
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_doctype:
            *error = QStringLiteral("The answer contains a document type declaration.");
            return nullptr;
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
        return nullptr; // not one document: plain text
    DepthGuard guard;
    guard.limit = ResultDocument::MaxDepth;
    doc->document_element().traverse(guard);
    if (guard.tooDeep) {
        *error = QStringLiteral("The answer is nested too deeply.");
        return nullptr;
    }
    return doc;
}

} // namespace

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
    if (!buffer.data_ptr().isMutable())
        buffer = QByteArray(buffer.constData(), buffer.size()); // raw data: the index must not outlive it
    if (indexFlat(buffer)) {
        m_source = std::move(buffer); // shared with the caller's copy: read only
        m_flat = true;
        return;
    }
    m_records.clear();
    m_fields.clear();
    m_resolved.clear();
    m_doc = parseTree(buffer, &m_error);
    if (m_doc)
        m_buffer = std::move(buffer);
}


void ResultDocument::ensureTree() const
{
    if (m_doc || !m_flat)
        return;
    // A copy of its own: the in-place parse must not touch the text the index points into.
    // The scan accepted the document, so the parse cannot fail or be refused.
    QByteArray copy(m_source.constData(), m_source.size());
    QString error;
    m_doc = parseTree(copy, &error);
    Q_ASSERT(m_doc && error.isEmpty());
    m_buffer = std::move(copy);
}

bool ResultDocument::indexFlat(const QByteArray &buffer)
{
    if (buffer.size() >= qsizetype(0xFFFFFFFFU))
        return false;
    m_records.clear();
    m_fields.clear();
    m_resolved.clear();
    std::vector<std::pair<size_t, size_t>> resolvedAt; // field, offset in m_resolved
    FlatScan scan(buffer.constData(), size_t(buffer.size()));
    if (scan.at('<') && buffer.startsWith("<?") && !scan.skipDeclaration())
        return false;
    scan.skipSpace();
    const char *root = nullptr;
    quint32 rootSize = 0;
    if (!scan.at('<'))
        return false;
    scan.take();
    const FlatScan::Tag rootTag = scan.startTag(&root, &rootSize);
    if (rootTag == FlatScan::Bad)
        return false;
    while (rootTag == FlatScan::Open) {
        FlatRecord record { nullptr, 0, quint32(m_fields.size()), 0 };
        FlatScan::Tag recordTag = FlatScan::Bad;
        const FlatScan::Step step = scan.nextChild(root, rootSize, &record.namePtr, &record.nameSize, &recordTag);
        if (step == FlatScan::Failed)
            return false;
        if (step == FlatScan::ParentEnd)
            break;
        while (recordTag == FlatScan::Open) {
            FlatField field { nullptr, "", 0, 0 };
            FlatScan::Tag fieldTag = FlatScan::Bad;
            const FlatScan::Step inner = scan.nextChild(record.namePtr, record.nameSize, &field.namePtr, &field.nameSize, &fieldTag);
            if (inner == FlatScan::Failed)
                return false;
            if (inner == FlatScan::ParentEnd)
                break;
            if (fieldTag == FlatScan::Open) {
                const char *b = nullptr;
                const char *e = nullptr;
                bool blank = false;
                bool resolved = false;
                if (!scan.text(&b, &e, &blank, &resolved) || !scan.endTag(field.namePtr, field.nameSize))
                    return false;
                if (resolved) {
                    const size_t offset = m_resolved.size();
                    if (!resolveReferences(b, e, m_resolved))
                        return false;
                    resolvedAt.emplace_back(m_fields.size(), offset);
                    field.textSize = quint32(m_resolved.size() - offset);
                } else if (!blank) {
                    field.textPtr = b;
                    field.textSize = quint32(e - b);
                }
            }
            m_fields.push_back(field);
        }
        record.fieldCount = quint32(m_fields.size() - record.firstField);
        m_records.push_back(record);
    }
    scan.skipSpace();
    if (!scan.atEnd())
        return false;
    for (const auto &[field, offset] : resolvedAt)
        m_fields[field].textPtr = m_resolved.data() + offset;
    return true;
}

bool ResultDocument::isXml() const
{
    return m_flat || m_doc != nullptr;
}

bool ResultDocument::isBroken() const
{
    if (isError())
        return true;
    if (isXml())
        return false;
    for (const QChar c : m_plainText) {
        if (!c.isSpace())
            return c == QLatin1Char('<');
    }
    return false;
}

ResultElement ResultDocument::root() const
{
    ensureTree();
    if (!m_doc)
        return {};
    return ResultElement(m_doc->document_element().internal_object());
}

QString ResultDocument::text() const
{
    ensureTree();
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
