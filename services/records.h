// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class ResultElement;
struct Product;

/// Conversions of element text into record fields: an empty, missing or malformed
/// number reads as 0.
namespace Records {
[[nodiscard]] double toNumber(const QString &text);
[[nodiscard]] qint32 toInt(const QString &text);
/// Shortest decimal text that reads back as the same number ("2", "-1", "3.99").
[[nodiscard]] QString numberText(double value);

// Exact forms of quantities and money. Prices and quantities arrive as decimal texts;
// doubles hold them only approximately, so sums and differences are taken on their
// decimal values, never on the binary ones.

/// Quantities count to a millionth of a unit (a milligram of a kilogram).
inline constexpr int QuantityDecimals = 6;
/// `value` times 10^decimals (0..9) as an integer: its shortest decimal form, rounded
/// half away from zero at that place. None when not finite or beyond 64 bits.
[[nodiscard]] std::optional<qint64> scaledDecimal(double value, int decimals);
/// A quantity rounded to six decimals: 0.3 - 0.1 gives 0.2.
[[nodiscard]] double roundQuantity(double value);
/// The line's unsent change, Qty - OrderQty, to six decimals.
[[nodiscard]] double quantityChange(const Product &line);
/// Qty and OrderQty differ by at least a millionth.
[[nodiscard]] bool hasUnsentChange(const Product &line);
/// Money to the nearest cent, half away from zero (0 when not finite; clamped to
/// +-MaxCents so that sums of many amounts stay exact).
[[nodiscard]] qint64 toCents(double amount);
inline constexpr qint64 MaxCents = 1'000'000'000'000'000;
/// A line's amount, quantity x unit price x (100 - discount percent) / 100, in cents:
/// the quantity to six decimals, the price to the cent and the discount to a hundredth
/// of a percent are multiplied exactly, and only the product is rounded, once, half
/// away from zero, to the cent (0.2 kg at 12.99 is 2.60; 0.5 at 0.01 is 0.01).
[[nodiscard]] qint64 amountCents(double qty, double unitPrice, double discountPercent);
/// The text without the characters that XML 1.0 cannot carry (control characters other
/// than tab, line feed and carriage return, lone surrogates, U+FFFE/U+FFFF), so that
/// written documents always parse again.
[[nodiscard]] QString xmlText(const QString &text);
}

/// A key with its description (where-did-you-hear-about-us choices).
struct keyValue
{
    keyValue() = default;
    keyValue(QString k, QString v) : key(std::move(k)), value(std::move(v)) { }
    QString key;   ///< from ADID
    QString value; ///< from Description
};

/// A catalogue product and, at the same time, one order line for one delivery date.
struct Product
{
    static constexpr int ValueCount = 53;
    /// Element names of the 53 constructor values, in constructor order.
    static const std::array<const char *, ValueCount> ElementNames;

    Product() = default;
    /// Builds from the 53 constructor values as text; missing values read as empty.
    explicit Product(const QStringList &values);
    /// Builds from the like-named children of a result element.
    [[nodiscard]] static std::shared_ptr<Product> fromElement(const ResultElement &element);

    QString Item_Code;
    QString INVID;
    qint32 Item_SubCatGroupID = 0;
    QString Item_SCID;
    QString WebName;
    QString BrandName;
    QString VendorCode;
    double OrderQty = 0;
    double OrderDiscount = 0;
    double OrderPrice = 0;
    QString Quantity;
    double RegularPrice = 0;
    double SpecialPrice = 0;
    QString GST_Code;
    double GST_Rate = 0;
    QString PST_Code;
    double PST_Rate = 0;
    QString BottleDeposit;
    double BottleDepositAmt = 0;
    QString PPTID;
    QString PPTID_Image;
    QString PPTID_Desc;
    qint32 Item_LimitPerOrder = 0;
    qint32 Item_LimitedQty = 0;
    QString ProduceID;
    QString Item_ProduceTypeID;
    QString Item_New;
    QString Item_Local;
    QString Item_Organic;
    QString Item_Vegan;
    QString Item_WheatFree;
    QString Item_FairTrade;
    QString Item_GMOFree;
    QString Item_YeastFree;
    QString Item_Glutenfree;
    QString Item_Frozen;
    QString Item_InStock;
    QString Item_CaseSize;
    QString Item_NoQtyUpdate;
    QString ShowCase;
    double RegularCasePrice = 0;
    double SpecialCasePrice = 0;
    QString BuyingCase;
    QString SavingCase;
    QString ImagePath;
    qint32 OrderWeekID = 0;
    QString TW_NW;
    QString Description;
    QString Ingredients;
    qint32 Item_HideFromWeb = 0;
    QString Item_ContractNeeded;
    QString DeliveryDate;
    QString DeliveryCutoff;

    double Qty = 0;                 ///< quantity wanted on this line's delivery date
    QString AddRemoveItemImageURL;  ///< picture of the line's add button
    QString ListImageURL;           ///< carried through the cached cart file unchanged

    friend bool operator==(const Product &, const Product &) = default;
};
using ProductPtr = std::shared_ptr<Product>;
Q_DECLARE_METATYPE(ProductPtr)

/// The signed-in customer.
struct zeltoUser
{
    static constexpr int ValueCount = 28;
    /// Element names of the sign-in answer for the 28 constructor values; the 27th
    /// (the password) is not read from the answer but is the one the client sent.
    static const std::array<const char *, ValueCount> ElementNames;

    zeltoUser() = default;
    explicit zeltoUser(const QStringList &values);

    qint32 Location = 0;
    qint32 CustID = 0;
    QString CustCode;
    QString Email;
    QString SID;
    QString CustType;
    QString CustPriceLevel;
    QString MasterDeliveryDay;
    QString DeliveryDay;
    QString DefaultDeliveryDay;
    QString ZeltoExpressAvail;
    QString FirstName;
    QString LastName;
    QString HomePhone;
    QString WorkPhone;
    QString WorkPhoneExt;
    QString Unit_;
    QString Address;
    QString PostalCode;
    QString City;
    QString DeliveryInstructions;
    QString PayOption;
    qint32 CC_Month = 0;
    qint32 CC_Year = 0;
    QString CC4;
    QString PromoCode;
    QString Password;
    qint32 UpdatePaymentInfo = 0;

    QString GC_PromoCode;
    double MinOrderAmount = 0;
    double PromoValue = 0;
    QString Province;
    QDateTime NextOrderDay;
    keyValue HowYouHeardKey;
    QString BusinessName;
    QString CorporateUnit;
    QString CorporateAddress;
    QString CorporateCity;
    QString CorporateProvince;
    QString CorporatePostalcodeZip;
    QString TermsOfService;

    /// The quick sign-up document (mode "Quick").
    [[nodiscard]] QString getShortCustomerSignup() const;
    /// The full sign-up document (mode "FULL"): a Customer element shaped like the edit
    /// document, always with HomeUnit, HomeAddress, HomeCity, HomeProvince,
    /// DelivInstruction, PhoneDay and PhoneEve.
    [[nodiscard]] QString getLongCustomersignup() const;
    /// The customer edit document (mode "Full"): the same Customer element, with the
    /// confirmation of the password as typed in CustPass2.
    [[nodiscard]] QString getCustomerEditDocument(const QString &passwordConfirmation) const;
    /// Province code: Province, else derived from Location (1, 2 BC; 3 WA; 4, 8 AB;
    /// 5, 6 CA; XX for any other).
    [[nodiscard]] QString provinceCode() const;
};
using zeltoUserPtr = std::shared_ptr<zeltoUser>;

/// One coloured day of the delivery calendar.
struct Days
{
    Days() = default;
    Days(QString day, QString color) : Day(std::move(day)), Color(std::move(color)) { }
    QString Day;   ///< day of the month, from DAY
    QString Color; ///< colour word, from COLOR
};

/// One legend entry of the delivery calendar.
struct Legend
{
    Legend() = default;
    Legend(QString color, QString desc) : Color(std::move(color)), Desc(std::move(desc)) { }
    QString Color;
    QString Desc;
};

/// A main category.
struct Category
{
    Category() = default;
    Category(const QString &id, QString desc, QString sort)
        : CategoryID(Records::toInt(id)), CatGroupDesc(std::move(desc)), DescSort(std::move(sort)) { }
    qint32 CategoryID = 0;
    QString CatGroupDesc;
    QString DescSort;
};

/// A subcategory group within a category.
struct SubcategoryGroup
{
    SubcategoryGroup() = default;
    SubcategoryGroup(qint32 categoryId, const QString &groupId, QString desc, QString sort)
        : CategoryID(categoryId), SubCatGroupID(Records::toInt(groupId)), CatGroupDesc(std::move(desc)),
          DescSort(std::move(sort)) { }
    qint32 CategoryID = 0;
    qint32 SubCatGroupID = 0;
    QString CatGroupDesc;
    QString DescSort;
};

/// A subcategory within a group.
struct Subcategory
{
    Subcategory() = default;
    Subcategory(qint32 groupId, const QString &scid, QString desc, QString sort)
        : SubCatGroupID(groupId), SCID(Records::toInt(scid)), SubCategoriesDesc(std::move(desc)),
          DescSort(std::move(sort)) { }
    qint32 SubCatGroupID = 0;
    qint32 SCID = 0;
    QString SubCategoriesDesc;
    QString DescSort;
};

/// One line of the customer's standing order over the four-week cycle.
struct StandingOrderItem
{
    static constexpr int ValueCount = 50;
    /// Result element names of the first 46 values; the loader passes Week1..Week4
    /// again as the last four, so a fresh line has no change.
    static const std::array<const char *, 46> ElementNames;

    StandingOrderItem() = default;
    explicit StandingOrderItem(const QStringList &values);
    [[nodiscard]] static std::shared_ptr<StandingOrderItem> fromElement(const ResultElement &element);

    QString Item_Code;
    QString INVID;
    qint32 Item_SubCatGroupID = 0;
    QString Item_SCID;
    qint32 OrderWeekID = 0;
    QString TW_NW;
    QString WebName;
    QString BrandName;
    QString VendorCode;
    qint32 Week1 = 0;
    qint32 Week2 = 0;
    qint32 Week3 = 0;
    qint32 Week4 = 0;
    QString Quantity;
    double RegularPrice = 0;
    double SpecialPrice = 0;
    QString PPTID;
    QString PPTID_Image;
    QString PPTID_Desc;
    qint32 Item_LimitPerOrder = 0;
    QString ProduceID;
    QString Item_ProduceTypeID;
    QString Item_New;
    QString Item_Local;
    QString Item_Organic;
    QString Item_Vegan;
    QString Item_WheatFree;
    QString Item_FairTrade;
    QString Item_GMOFree;
    QString Item_YeastFree;
    QString Item_Glutenfree;
    QString Item_Frozen;
    QString Item_InStock;
    QString Item_CaseSize;
    QString ShowCase;
    double RegularCasePrice = 0;
    double SpecialCasePrice = 0;
    QString BuyingCase;
    QString SavingCase;
    QString ImagePath;
    QString GST_Code;
    double GST_Rate = 0;
    QString PST_Code;
    double PST_Rate = 0;
    QString BottleDeposit;
    double BottleDepositAmt = 0;
    qint32 Week1NewQty = 0;
    qint32 Week2NewQty = 0;
    qint32 Week3NewQty = 0;
    qint32 Week4NewQty = 0;

    /// True while any edited week quantity differs from the stored one.
    [[nodiscard]] bool isChanged() const;
};
using StandingOrderItemPtr = std::shared_ptr<StandingOrderItem>;
