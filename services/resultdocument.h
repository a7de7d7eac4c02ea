// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}

/// One element of a ResultDocument. A handle: valid only while its document lives.
/// A null element (missing) reads as empty text and number 0 everywhere.
class ResultElement
{
public:
    ResultElement() = default;

    [[nodiscard]] bool isNull() const { return m_node == nullptr; }
    [[nodiscard]] QString name() const;
    /// Concatenated text of the element and everything below it.
    [[nodiscard]] QString text() const;

    /// First child element of that name; null when there is none.
    [[nodiscard]] ResultElement child(const char *name) const;
    /// Text of the first child of that name, "" when missing.
    [[nodiscard]] QString childText(const char *name) const;
    /// Child elements of that name, in document order.
    [[nodiscard]] std::vector<ResultElement> children(const char *name) const;
    /// All child elements, in document order.
    [[nodiscard]] std::vector<ResultElement> children() const;
    /// Every element of that name at any depth below this one, in document order.
    [[nodiscard]] std::vector<ResultElement> descendants(const char *name) const;

    /// Texts of the first child of each name, in one pass over the children; "" for a
    /// missing one. `names` must have static storage: its address keys a lookup cache.
    [[nodiscard]] QStringList childTexts(std::span<const char *const> names) const;

    /// Called for each child element in order with its name and, when it holds at most one
    /// text node, that text as UTF-8 (`text` null for mixed content: use child.text()).
    using ChildVisitor = void (*)(void *context, std::string_view name, const char *text, size_t size,
                                  const ResultElement &child);
    /// Visits the child elements without building any QString (fast record readers).
    void visitChildren(ChildVisitor visitor, void *context) const;

private:
    friend class ResultDocument;
    explicit ResultElement(pugi::xml_node_struct *node) : m_node(node) { }
    pugi::xml_node_struct *m_node = nullptr;
};

/// A parsed result document of a service operation: read-only, access by element name
/// (case-sensitive). Text that is not a well-formed XML document reads as a document
/// without elements whose text is that text. A document type declaration, excessive
/// nesting or an oversized input is refused (isError), since results never carry them
/// and an entity declaration could expand without bound.
///
/// List answers are flat: a root, its child elements (records) and their text-only children
/// (fields), without attributes, comments, CDATA or character references. Such a document
/// is checked and indexed by one scan when parsed, record readers take it from
/// flatRecords(), and the element tree is built only when a tree accessor is first used.
/// That first use changes the object, so a document is for one thread at a time.
class ResultDocument
{
public:
    /// A field of a flat document: its name and its text (UTF-8, references resolved; a
    /// text of only white space is empty, as in the tree).
    struct FlatField
    {
        const char *namePtr;
        const char *textPtr;
        quint32 nameSize;
        quint32 textSize;
        [[nodiscard]] std::string_view name() const { return { namePtr, nameSize }; }
        [[nodiscard]] std::string_view text() const { return { textPtr, textSize }; }
    };
    /// A child of the root of a flat document, with its fields.
    struct FlatRecord
    {
        const char *namePtr;
        quint32 nameSize;
        quint32 firstField;
        quint32 fieldCount;
        [[nodiscard]] std::string_view name() const { return { namePtr, nameSize }; }
    };

    static constexpr qsizetype DefaultMaxBytes = 8 * 1024 * 1024;
    static constexpr int MaxDepth = 256;

    ResultDocument();
    ~ResultDocument();
    ResultDocument(ResultDocument &&) noexcept;
    ResultDocument &operator=(ResultDocument &&) noexcept;
    ResultDocument(const ResultDocument &) = delete;
    ResultDocument &operator=(const ResultDocument &) = delete;

    [[nodiscard]] static ResultDocument parse(const QString &text, qsizetype maxBytes = DefaultMaxBytes);
    [[nodiscard]] static ResultDocument parse(const QByteArray &utf8, qsizetype maxBytes = DefaultMaxBytes);

    /// True when the input was refused; errorString() tells why. Such a document is empty.
    [[nodiscard]] bool isError() const { return !m_error.isEmpty(); }
    [[nodiscard]] QString errorString() const { return m_error; }
    /// True when the input was a well-formed XML document.
    [[nodiscard]] bool isXml() const;
    /// True when the input was refused, or begins like markup (a '<' after white space) but
    /// is not well-formed: a cut or broken answer, which no reader may take for plain text.
    [[nodiscard]] bool isBroken() const;

    /// The root element (null for plain text).
    [[nodiscard]] ResultElement root() const;
    [[nodiscard]] QString rootName() const { return root().name(); }
    /// The concatenated text of the whole document (for plain text: the text itself).
    [[nodiscard]] QString text() const;

    /// Children of the root named `name`.
    [[nodiscard]] std::vector<ResultElement> children(const char *name) const { return root().children(name); }
    /// `a`/`b`: the children named b of the root's children named a.
    [[nodiscard]] std::vector<ResultElement> children(const char *a, const char *b) const;
    /// Text of the root's first child named `name`, "" when missing.
    [[nodiscard]] QString childText(const char *name) const { return root().childText(name); }
    /// Every element of that name at any depth below the root, in document order.
    [[nodiscard]] std::vector<ResultElement> any(const char *name) const;

    /// True when the document is flat (see above): flatRecords() then holds all of it.
    [[nodiscard]] bool isFlat() const { return m_flat; }
    /// The root's children in document order; empty unless isFlat().
    [[nodiscard]] std::span<const FlatRecord> flatRecords() const { return m_records; }
    [[nodiscard]] std::span<const FlatField> fields(const FlatRecord &record) const
    {
        return std::span<const FlatField>(m_fields).subspan(record.firstField, record.fieldCount);
    }

private:
    void load(QByteArray buffer, qsizetype maxBytes);
    bool indexFlat(const QByteArray &buffer);
    void ensureTree() const;

    // A flat document keeps its input (m_source) for the index; the tree, built later,
    // is parsed in place in a copy of its own (m_buffer). Otherwise only the tree is kept.
    QByteArray m_source;
    std::vector<FlatRecord> m_records;
    std::vector<FlatField> m_fields;
    std::vector<char> m_resolved; ///< field texts that held references, resolved
    bool m_flat = false;
    mutable QByteArray m_buffer; ///< parsed in place: the tree's texts point into it
    mutable std::unique_ptr<pugi::xml_document> m_doc;
    QString m_plainText;
    QString m_error;
};
