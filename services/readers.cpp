// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "readers.h"

namespace Readers {

namespace {
QList<ProductPtr> products(const std::vector<ResultElement> &elements, ItemCodes codes, bool catalogue)
{
    QList<ProductPtr> out;
    out.reserve(qsizetype(elements.size()));
    for (const ResultElement &e : elements) {
        ProductPtr p = Product::fromElement(e);
        if (codes == ItemCodes::SkipEmpty && p->Item_Code.isEmpty())
            continue;
        if (catalogue) {
            p->OrderQty = 0;
            p->OrderDiscount = 0;
            p->OrderPrice = 0;
        }
        p->Qty = p->OrderQty;
        out.append(std::move(p));
    }
    return out;
}

QList<Days> daysOf(const std::vector<ResultElement> &elements)
{
    QList<Days> out;
    for (const ResultElement &e : elements)
        out.append(Days(e.childText("DAY"), e.childText("COLOR")));
    return out;
}

QList<Legend> legendOf(const std::vector<ResultElement> &elements)
{
    QList<Legend> out;
    for (const ResultElement &e : elements)
        out.append(Legend(e.childText("COLOR"), e.childText("DESC")));
    return out;
}

QString firstAny(const ResultDocument &doc, const char *name)
{
    const auto found = doc.any(name);
    return found.empty() ? QString() : found.front().text();
}
} // namespace

zeltoUserPtr customer(const ResultDocument &doc, const QString &sentPassword)
{
    QStringList values = doc.root().childTexts(zeltoUser::ElementNames);
    values[26] = sentPassword;
    return std::make_shared<zeltoUser>(values);
}

bool isSignInSuccess(const ResultDocument &doc)
{
    return Records::toInt(doc.childText("CustID")) != 0;
}

QList<Days> signInDays(const ResultDocument &doc)
{
    QList<Days> out;
    for (const ResultElement &calendar : doc.any("CALENDAR"))
        out += daysOf(calendar.children("DAYS"));
    return out;
}

QList<Legend> signInLegend(const ResultDocument &doc)
{
    QList<Legend> out;
    for (const ResultElement &calendar : doc.any("CALENDAR"))
        out += legendOf(calendar.children("LEGEND"));
    return out;
}

QList<Days> calendarDays(const ResultDocument &doc)
{
    return daysOf(doc.any("DAYS"));
}

QList<Legend> calendarLegend(const ResultDocument &doc)
{
    return legendOf(doc.any("LEGEND"));
}

VersionCheck versionCheck(const ResultDocument &doc)
{
    return { doc.childText("code"), doc.childText("message") };
}

QList<ProductPtr> orderLines(const ResultDocument &doc, ItemCodes codes)
{
    return products(doc.any("Product"), codes, false);
}

QList<ProductPtr> catalogueProducts(const ResultDocument &doc, ItemCodes codes)
{
    return products(doc.children("Product"), codes, true);
}

ProductTexts productTexts(const ResultDocument &doc)
{
    const ResultElement product = doc.root().child("Product");
    return { product.childText("Description"), product.childText("Item_Ingredients") };
}

QList<StandingOrderItemPtr> standingOrderItems(const ResultDocument &doc)
{
    QList<StandingOrderItemPtr> out;
    for (const ResultElement &e : doc.any("Product"))
        out.append(StandingOrderItem::fromElement(e));
    return out;
}

QList<Category> categories(const ResultDocument &doc)
{
    QList<Category> out;
    for (const ResultElement &e : doc.children("CatGroup"))
        out.append(Category(e.childText("CatGroupID"), e.childText("CatGroupDesc"), e.childText("DescSort")));
    return out;
}

QList<SubcategoryGroup> subcategoryGroups(const ResultDocument &doc, qint32 categoryId)
{
    QList<SubcategoryGroup> out;
    for (const ResultElement &e : doc.children("SubCatGroup", "SubCatGroup"))
        out.append(SubcategoryGroup(categoryId, e.childText("SubCatGroupID"), e.childText("CatGroupDesc"),
                                    e.childText("DescSort")));
    return out;
}

QList<Subcategory> subcategories(const ResultDocument &doc, qint32 groupId)
{
    QList<Subcategory> out;
    for (const ResultElement &e : doc.children("SubCategories", "SubCategory"))
        out.append(Subcategory(groupId, e.childText("SCID"), e.childText("SubCategoriesDesc"), e.childText("DescSort")));
    return out;
}

PostalCheck postalCheck(const ResultDocument &doc)
{
    PostalCheck out;
    out.LID = Records::toInt(doc.childText("LID"));
    out.DeliveryDay = doc.childText("DeliveryDay");
    for (const ResultElement &e : doc.children("WhereDidYouHeardAboutUs", "Source"))
        out.sources.append(keyValue(e.childText("ADID"), e.childText("Description")));
    return out;
}

QStringList showMessages(const ResultDocument &doc)
{
    QStringList out;
    for (const ResultElement &e : doc.children("ShowMsg"))
        out << e.text();
    return out;
}

SignupAnswer signupAnswer(const ResultDocument &doc)
{
    SignupAnswer out;
    out.success = doc.rootName() == QLatin1String("Success");
    const ResultElement ok = doc.root().child("OK");
    out.CustCode = ok.childText("CustCode");
    out.CustID = Records::toInt(ok.childText("CustID"));
    out.MinOrderAmount = Records::toNumber(firstAny(doc, "MinOrderAmount"));
    out.PromoValue = Records::toNumber(firstAny(doc, "PromoValue"));
    out.PromoCode = firstAny(doc, "PromoCode");
    out.products = orderLines(doc);
    out.messages = showMessages(doc);
    return out;
}

bool isCartUpdateAccepted(const ResultDocument &doc)
{
    const QString root = doc.rootName();
    if (root == QLatin1String("OK"))
        return doc.root().text() == QLatin1String("OK");
    if (root == QLatin1String("ERROR"))
        return doc.childText("DATA") == QLatin1String("OK");
    return false;
}

bool isOkText(const ResultDocument &doc)
{
    if (doc.isError())
        return false;
    // A document with element content is never "OK" text, even when its text would
    // concatenate to it: that is how the ERROR/DATA form stays a refusal here.
    if (doc.isXml() && !doc.root().children().empty())
        return false;
    return doc.text() == QLatin1String("OK");
}

ContactInfo contactInfo(const ResultDocument &doc)
{
    ContactInfo c;
    c.Address = doc.childText("Address");
    c.City = doc.childText("City");
    c.province = doc.childText("province");
    c.postal_code = doc.childText("postal_code");
    c.phone = doc.childText("phone");
    c.Fax = doc.childText("Fax");
    c.email = doc.childText("email");
    return c;
}

QString aboutText(const ResultDocument &doc)
{
    return doc.childText("AboutZelto");
}

QString legalText(const ResultDocument &doc)
{
    return doc.text();
}

} // namespace Readers
