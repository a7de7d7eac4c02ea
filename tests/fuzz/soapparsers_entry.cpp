// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soapparsers_entry.h"

#include "services/readers.h"
#include "services/soapenvelope.h"
#include "services/wsdl.h"

#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {
// The line breaks are part of the separator, so an import marker in the middle of a line stays
// ordinary document text.
constexpr const char *ImportSeparator = "\n<!--import-->\n";

// The answers are thrown away: what counts is that each reader returns on a document of any shape,
// also one that is not XML. A new reader has to be added here to be fuzzed.
void readEverything(const ResultDocument &doc)
{
    (void)doc.text();
    (void)Readers::customer(doc, QStringLiteral("pw"));
    (void)Readers::isSignInSuccess(doc);
    (void)Readers::signInDays(doc);
    (void)Readers::signInLegend(doc);
    (void)Readers::calendarDays(doc);
    (void)Readers::calendarLegend(doc);
    (void)Readers::versionCheck(doc);
    (void)Readers::orderLines(doc, Readers::ItemCodes::SkipEmpty);
    (void)Readers::catalogueProducts(doc);
    (void)Readers::productTexts(doc);
    (void)Readers::standingOrderItems(doc);
    (void)Readers::categories(doc);
    (void)Readers::subcategoryGroups(doc, 1);
    (void)Readers::subcategories(doc, 1);
    (void)Readers::postalCheck(doc);
    (void)Readers::signupAnswer(doc);
    (void)Readers::isCartUpdateAccepted(doc);
    (void)Readers::isOkText(doc);
    (void)Readers::contactInfo(doc);
    (void)Readers::aboutText(doc);
}
bool sameProducts(const QList<ProductPtr> &a, const QList<ProductPtr> &b)
{
    // Given both ends, std::equal returns false for lists of different length instead of reading
    // past the shorter one. The lambda compares the products themselves, as two parses may yield
    // equal products behind different pointers.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ProductPtr &x, const ProductPtr &y) { return *x == *y; });
}

/// A document taken from the flat index must read as its tree does. The appended comment
/// keeps the tree unchanged and the document out of the index.
void checkFlatAgainstTree(const QByteArray &bytes)
{
    const ResultDocument indexed = ResultDocument::parse(bytes);
    if (!indexed.isFlat())
        return;
    const ResultDocument tree = ResultDocument::parse(bytes + "<!---->");
    // The second parse must be XML and not flat, or the comparison would not be one of index
    // against tree. qFatal aborts, which the fuzzer records as a crash.
    if (tree.isFlat() || !tree.isXml() || indexed.text() != tree.text()
        || !sameProducts(Readers::catalogueProducts(indexed), Readers::catalogueProducts(tree))
        || !sameProducts(Readers::orderLines(indexed), Readers::orderLines(tree)))
        qFatal("a flat document reads differently from its tree");
}
QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
} // namespace

int fuzzResultDocument(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    readEverything(ResultDocument::parse(bytes));
    checkFlatAgainstTree(bytes);
    return 0;
}

int fuzzWsdl(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    QList<QByteArray> documents;
    // N separators give N + 1 documents, empty ones included. For "A", separator, "B": the
    // separator is found at 1, "A" is taken, from becomes 1 + 15 = 16, and the rest is "B". Even
    // empty input gives one document, which documents.first() below relies on.
    for (qsizetype from = 0;;) {
        const qsizetype at = bytes.indexOf(ImportSeparator, from);
        documents << bytes.mid(from, at < 0 ? -1 : at - from);
        if (at < 0)
            break;
        from = at + qsizetype(std::strlen(ImportSeparator));
    }
    const QUrl base(QStringLiteral("https://127.0.0.1/Service.asmx?WSDL"));
    // The documents referred to, in order, as a load would fetch them.
    QList<WsdlReference> references;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (const auto refs = WsdlDocument::references(documents.at(i), base, i == 0))
            references << *refs;
    }
    QList<WsdlImported> imported;
    // Import i belongs to reference i - 1, since the root has no reference of its own. With more
    // documents than references, value() supplies a default one instead of reading out of range.
    for (qsizetype i = 1; i < documents.size(); ++i)
        imported.append({ documents.at(i), references.value(i - 1).includeNamespace });
    const auto wsdl = WsdlDocument::parse(documents.first(), imported);
    if (!wsdl)
        return 0;
    for (const WsdlOperation &op : wsdl->operations) {
        QVariantList args;
        // Each value holds characters that XML must escape, and its index keeps the arguments
        // apart: "v<&>0", "v<&>1".
        for (qsizetype i = 0; i < op.parts.size(); ++i)
            args << QStringLiteral("v<&>%1").arg(i);
        (void)SoapEnvelope::buildRequest(*wsdl, op, args);
        (void)SoapEnvelope::contentType(wsdl->version, op.soapAction);
    }
    return 0;
}

int fuzzSoapEnvelope(const uint8_t *data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    for (const int status : { 200, 500 }) {
        const SoapEnvelope::Response response = SoapEnvelope::parseResponse(bytes, status);
        // Only a response without a fault has its result read. It goes in as decoded text here,
        // while fuzzResultDocument hands over raw bytes.
        if (response.fault.isNull())
            readEverything(ResultDocument::parse(QString::fromUtf8(response.result)));
    }
    return 0;
}

int fuzzSoapParsers(const uint8_t *data, size_t size)
{
    fuzzSoapEnvelope(data, size);
    fuzzWsdl(data, size);
    fuzzResultDocument(data, size);
    return 0;
}
