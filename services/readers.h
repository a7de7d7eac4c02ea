// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// Readers of the operations' result documents: each turns a parsed ResultDocument
// into records. Missing elements read as "" and 0; nothing here fails.

#include "records.h"
#include "resultdocument.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Readers {

// --- GetInfoDeviceDays ---------------------------------------------------------------

/// The customer from the root's children, in constructor order; value 27 is the
/// password that the client sent (the answer's own is never read).
[[nodiscard]] zeltoUserPtr customer(const ResultDocument &doc, const QString &sentPassword);
/// Sign-in succeeded: CustID present and not 0. Otherwise doc.text() is the reason.
[[nodiscard]] bool isSignInSuccess(const ResultDocument &doc);
/// The answer's DeliveryDay names a weekday (Utils::weekdayOf). A customer without one
/// has no delivery dates: the answer is bad input, a failed sign-in.
[[nodiscard]] bool hasKnownDeliveryDay(const ResultDocument &doc);
/// DAYS children of any CALENDAR, in document order.
[[nodiscard]] QList<Days> signInDays(const ResultDocument &doc);
/// LEGEND children of any CALENDAR, in document order.
[[nodiscard]] QList<Legend> signInLegend(const ResultDocument &doc);

// --- GetCalendar ---------------------------------------------------------------------

/// Any DAYS, in document order.
[[nodiscard]] QList<Days> calendarDays(const ResultDocument &doc);
/// Any LEGEND, in document order.
[[nodiscard]] QList<Legend> calendarLegend(const ResultDocument &doc);

// --- CheckVersion --------------------------------------------------------------------

struct VersionCheck
{
    QString code;
    QString message;
    /// `code` is 1: registration may proceed.
    [[nodiscard]] bool mayProceed() const { return Records::toInt(code) == 1; }
};
[[nodiscard]] VersionCheck versionCheck(const ResultDocument &doc);

// --- Products ------------------------------------------------------------------------

enum class ItemCodes { Keep, SkipEmpty };

/// A Product from the like-named children of a result element: the same record as
/// Product::fromElement, built faster (no intermediate texts for numbers).
[[nodiscard]] ProductPtr product(const ResultElement &element);
/// Self-check of the fast reader's field table against Product::ElementNames (tests).
[[nodiscard]] bool productFieldsMatchRecord();

/// GetAllOrders: any Product, with the order values (OrderQty, OrderDiscount,
/// OrderPrice) as sent and Qty set to OrderQty.
[[nodiscard]] QList<ProductPtr> orderLines(const ResultDocument &doc, ItemCodes codes = ItemCodes::Keep);
/// GetProductsLtd / SearchProductsLtd: the root's Product children, with 0 for the order
/// values 8, 9 and 10 (a catalogue product is on no order).
[[nodiscard]] QList<ProductPtr> catalogueProducts(const ResultDocument &doc, ItemCodes codes = ItemCodes::Keep);

/// The product texts screen: Product/Description and Product/Item_Ingredients.
struct ProductTexts
{
    QString description;
    QString ingredients;
};
[[nodiscard]] ProductTexts productTexts(const ResultDocument &doc);

// --- GetStandingOrdersID -------------------------------------------------------------

/// Any Product, as standing order lines (edited quantities equal to the stored ones).
[[nodiscard]] QList<StandingOrderItemPtr> standingOrderItems(const ResultDocument &doc);

// --- Catalogue tree ------------------------------------------------------------------

/// categorygroup: the root's CatGroup children.
[[nodiscard]] QList<Category> categories(const ResultDocument &doc);
/// subcategorygroups: SubCatGroup/SubCatGroup (one level only yields none).
[[nodiscard]] QList<SubcategoryGroup> subcategoryGroups(const ResultDocument &doc, qint32 categoryId);
/// subcategories: SubCategories/SubCategory.
[[nodiscard]] QList<Subcategory> subcategories(const ResultDocument &doc, qint32 groupId);

// --- CheckPostalCodeZip --------------------------------------------------------------

struct PostalCheck
{
    qint32 LID = 0;
    QString DeliveryDay;
    QList<keyValue> sources; ///< WhereDidYouHeardAboutUs/Source as (ADID, Description)
    bool anySource = false;  ///< a Source element anywhere in the answer
    /// The host serves the code: an answer without any Source means it does not.
    [[nodiscard]] bool isServed() const { return anySource; }
    /// DeliveryDay names a weekday; an answer without one is bad input.
    [[nodiscard]] bool hasKnownDeliveryDay() const;
};
[[nodiscard]] PostalCheck postalCheck(const ResultDocument &doc);

// --- APISignup -----------------------------------------------------------------------

struct SignupAnswer
{
    bool success = false;   ///< the root element is named "Success"
    QString CustCode;       ///< OK/CustCode
    qint32 CustID = 0;      ///< OK/CustID
    double MinOrderAmount = 0; ///< first of any MinOrderAmount
    double PromoValue = 0;     ///< first of any PromoValue
    QString PromoCode;         ///< first of any PromoCode
    QList<ProductPtr> products; ///< any Product (order values as sent)
    QStringList messages;       ///< the root's ShowMsg texts, in order
};
[[nodiscard]] SignupAnswer signupAnswer(const ResultDocument &doc);
/// The root's ShowMsg texts, in document order.
[[nodiscard]] QStringList showMessages(const ResultDocument &doc);

// --- Update answers ------------------------------------------------------------------

/// UpdateOrders as the cart screen reads it: root "OK" with text "OK", or root "ERROR"
/// whose DATA child's text is "OK".
[[nodiscard]] bool isCartUpdateAccepted(const ResultDocument &doc);
/// The card screen's UpdateOrders rule, and UpdatePay / UpdateStandingOrders: the
/// answer is the text "OK" (plain, or as the only content of the root element). A root
/// with child elements is a refusal, so ERROR/DATA "OK" does not count here.
[[nodiscard]] bool isOkText(const ResultDocument &doc);

// --- Information ---------------------------------------------------------------------

struct ContactInfo
{
    QString Address;
    QString City;
    QString province;
    QString postal_code;
    QString phone;
    QString Fax;
    QString email;
};
[[nodiscard]] ContactInfo contactInfo(const ResultDocument &doc);
/// GetAbout: the AboutZelto child's text.
[[nodiscard]] QString aboutText(const ResultDocument &doc);
/// GetLegal: the document's text.
[[nodiscard]] QString legalText(const ResultDocument &doc);

} // namespace Readers
