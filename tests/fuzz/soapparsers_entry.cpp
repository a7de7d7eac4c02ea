// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "soapparsers_entry.h"

#include "services/readers.h"
#include "services/soapenvelope.h"
#include "services/wsdl.h"

#include <algorithm>

namespace {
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
    if (tree.isFlat() || !tree.isXml() || indexed.text() != tree.text()
        || !sameProducts(Readers::catalogueProducts(indexed), Readers::catalogueProducts(tree))
        || !sameProducts(Readers::orderLines(indexed), Readers::orderLines(tree)))
        qFatal("a flat document reads differently from its tree");
}
} // namespace

int fuzzSoapParsers(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const SoapEnvelope::Response response = SoapEnvelope::parseResponse(bytes, 200);
    if (response.fault.isNull())
        readEverything(ResultDocument::parse(QString::fromUtf8(response.result)));

    if (const auto wsdl = WsdlDocument::parse(bytes)) {
        for (const WsdlOperation &op : wsdl->operations) {
            QVariantList args;
            for (qsizetype i = 0; i < op.parts.size(); ++i)
                args << QStringLiteral("v<&>%1").arg(i);
            (void)SoapEnvelope::buildRequest(*wsdl, op, args);
        }
    }

    readEverything(ResultDocument::parse(bytes));
    checkFlatAgainstTree(bytes);
    return 0;
}
