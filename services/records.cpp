// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "records.h"

#include "resultdocument.h"

#include <QLocale>
#include <QtNumeric>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {
// Reads one value of a positional list and treats a missing tail as empty text. Record
// constructors can therefore take a short or empty list: absent texts become "" and absent numbers
// become 0 through toNumber and toInt. Only the upper bound is checked, so index must not be
// negative.
QString at(const QStringList &values, int index)
{
    return index < values.size() ? values.at(index) : QString();
}
} // namespace

double Records::toNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The parser can accept words such as "inf" and "nan" with ok set, so finiteness is tested
    // separately to keep such values out of prices and quantities.
    return ok && std::isfinite(v) ? v : 0.0;
}

// Tries an exact integer parse first and falls back to toNumber, so "-3.9" becomes -3,
// "3000000000" becomes 2147483647 and "abc" becomes 0.
qint32 Records::toInt(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qint32 i = t.toInt(&ok);
    if (ok)
        return i;
    // "3.0" and the like: the whole part, clamped to the type's range.
    const double d = toNumber(t);
    // Both limits are tested before the cast because converting an out-of-range double to qint32
    // is undefined behaviour in C++.
    if (d >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (d <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(d);
}

QString Records::numberText(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0"); // no "-0", no "nan"
    // Shortest digits that read back as the same double, always in plain decimal
    // notation: 100000 stays "100000" where 'g' formatting would give "1e+05".
    char buffer[400];
    // 400 characters hold the shortest fixed form of any finite double: at most 309 digits before
    // the point, or a little over 320 characters for the tiniest fractions. to_chars writes no
    // terminating zero, so the length must come from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<qint64> Records::scaledDecimal(double value, int decimals)
{
    static constexpr qint64 Pow10[] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 };
    if (!std::isfinite(value) || decimals < 0 || decimals > 9)
        return std::nullopt;
    const qint64 scale = Pow10[decimals];
    // Two decimals allow magnitudes below 9e16 and six allow magnitudes below 9e12. The margin
    // under the qint64 maximum of about 9.22e18 leaves room for the fraction digits and the final
    // increment.
    if (std::fabs(value) >= 9.0e18 / double(scale))
        return std::nullopt; // whole part x scale + 1 must fit
    char buffer[400];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (printed.ec != std::errc())
        return std::nullopt;
    std::string_view text(buffer, size_t(printed.ptr - buffer));
    // The sign is taken off here and put back at the end, so that rounding works on the magnitude:
    // -1.005 gives -101, mirroring 101.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    qint64 result = 0;
    if (std::from_chars(whole.data(), whole.data() + whole.size(), result).ec != std::errc())
        return std::nullopt;
    // Appends one fraction digit per decimal and pads with zeros when the text runs out: 2.5 with
    // two decimals goes 2, 25, 250.
    for (int i = 0; i < decimals; ++i)
        result = result * 10 + (size_t(i) < fraction.size() ? fraction[size_t(i)] - '0' : 0);
    // Only the first dropped digit matters: 5 or more means at least half a unit remains, whatever
    // follows it.
    if (size_t(decimals) < fraction.size() && fraction[size_t(decimals)] >= '5')
        ++result; // half away from zero: the magnitude rounds up
    return negative ? -result : result;
}

// Snaps a quantity to QuantityDecimals places so that results of binary arithmetic compare equal
// when they should. The division by 1e6 here and the 1e10 divisor in amountCents both rely on that
// constant being 6, so the three must change together.
double Records::roundQuantity(double value)
{
    if (!std::isfinite(value))
        return 0;
    const std::optional<qint64> micro = scaledDecimal(value, QuantityDecimals);
    return micro ? double(*micro) / 1e6 : value; // beyond a trillion units: as it is
}

// The signed difference between the wanted and the ordered quantity. Rounding removes binary
// residue: 0.3 - 0.1 is 0.19999999999999998 as a double and comes back as 0.2.
double Records::quantityChange(const Product &line)
{
    return roundQuantity(line.Qty - line.OrderQty);
}

// The exact comparison with 0 works because quantityChange has already rounded: a difference below
// half a millionth counts as no change, and so does a non-finite one.
bool Records::hasUnsentChange(const Product &line)
{
    return quantityChange(line) != 0;
}

namespace {
// Rounds a binary amount of cents half away from zero. Clamping comes before the cast, since
// converting a double outside the qint64 range is undefined; infinities and NaN become 0.
qint64 clampCents(double cents)
{
    if (!std::isfinite(cents))
        return 0;
    return qint64(std::clamp(std::round(cents), double(-Records::MaxCents), double(Records::MaxCents)));
}

/// n / d rounded half away from zero (d > 0).
qint64 divideRounded(qint64 n, qint64 d)
{
    // Integer division truncates toward zero and the remainder takes the sign of n, so the
    // quotient is moved one step outward when the remainder is at least half of d: 7 / 2 goes from
    // 3 to 4, and -7 / 2 from -3 to -4.
    const qint64 q = n / d;
    const qint64 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return q + (n < 0 ? -1 : 1);
    return q;
}
} // namespace

// Rounds on the decimal text through scaledDecimal, so 1.005 becomes 101 cents. When that yields
// nothing, clampCents turns a huge amount into the nearest limit and a non-finite one into 0.
qint64 Records::toCents(double amount)
{
    const std::optional<qint64> cents = scaledDecimal(amount, 2);
    if (!cents)
        return clampCents(amount * 100);
    return std::clamp(*cents, -MaxCents, MaxCents);
}

// Computes a line amount in integers and rounds the product once, at the end. For 1.5 units at
// 2.99 with 10 % off: 1500000 x 299 x 9000 = 4036500000000, divided by 1e10 is 403.65, so 404
// cents. Price and discount are themselves first rounded to two decimals.
qint64 Records::amountCents(double qty, double unitPrice, double discountPercent)
{
    const std::optional<qint64> micro = scaledDecimal(qty, QuantityDecimals);
    const std::optional<qint64> cents = scaledDecimal(unitPrice, 2);
    const std::optional<qint64> discount = scaledDecimal(discountPercent, 2); // 1/100 percent
    // The bounds on the discount keep the factor small; a discount above 100 % is still accepted
    // and makes the factor, and so the amount, negative.
    if (micro && cents && discount && *discount > -1'000'000'000 && *discount < 1'000'000'000) {
        const qint64 factor = 10000 - *discount; // 10000 = 100 %
        qint64 gross = 0;
        qint64 product = 0;
        // The order matters: the second multiplication runs only when the first fitted, and an
        // overflow in either leads to the floating-point fallback instead of a wrapped result.
        if (!qMulOverflow(*micro, *cents, &gross) && !qMulOverflow(gross, factor, &product)) {
            // product is in 1e-6 units x cents x 1e-4: 1e10 of it make a cent.
            return std::clamp(divideRounded(product, 10'000'000'000), -MaxCents, MaxCents);
        }
    }
    // Beyond 64 bits (absurd quantities or prices): the binary product, rounded.
    return clampCents(qty * unitPrice * (100 - discountPercent));
}

// Drops the characters that XML 1.0 does not permit, which escaping cannot express either: "a",
// U+0001, "b" becomes "ab". Tab, line feed and carriage return stay. Markup characters such as &
// are left alone, because the stream writer escapes them.
QString Records::xmlText(const QString &text)
{
    const auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
            || (c >= 0x10000 && c <= 0x10FFFF);
    };
    bool clean = true;
    // A first pass only looks for something to drop, so ordinary text is returned without building
    // a new string. A valid surrogate pair is skipped as a unit, since it encodes a code point
    // from U+10000 to U+10FFFF, all of which are permitted; a lone surrogate ends the scan.
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            clean = allowed(c.unicode()) && !c.isSurrogate();
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // This must apply the same test as the scan above: pairs are copied whole, and lone
        // surrogates and forbidden characters are left out.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c).append(text.at(++i));
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

// The position of a name is the index at which the constructor reads its value, so an insertion or
// a swap here must be matched there, or fields silently receive each other's texts. Indexes count
// from 0: the order values are 7, 8 and 9, which readers.h calls 8, 9 and 10.
const std::array<const char *, Product::ValueCount> Product::ElementNames = { "Item_Code", "INVID", "Item_SubCatGroupID", "Item_SCID", "WebName", "BrandName", "VendorCode", "OrderQty", "OrderDiscount", "OrderPrice", "Quantity", "RegularPrice", "SpecialPrice", "GST_Code", "GST_Rate", "PST_Code", "PST_Rate", "BottleDeposit", "BottleDepositAmt", "PPTID", "PPTID_Image", "PPTID_Desc", "Item_LimitPerOrder", "Item_LimitedQty", "ProduceID", "Item_ProduceTypeID", "Item_New", "Item_Local", "Item_Organic", "Item_Vegan", "Item_WheatFree", "Item_FairTrade", "Item_GMOFree", "Item_YeastFree", "Item_Glutenfree", "Item_Frozen", "Item_InStock", "Item_CaseSize", "Item_NoQtyUpdate", "ShowCase", "RegularCasePrice", "SpecialCasePrice", "BuyingCase", "SavingCase", "ImagePath", "OrderWeekID", "TW_NW", "Description", "Ingredients", "Item_HideFromWeb", "Item_ContractNeeded", "DeliveryDate", "DeliveryCutoff" };

// Fills the fields by position in ElementNames. Qty is not among the values, so a caller has to
// set it before quantityChange says anything useful about the line.
Product::Product(const QStringList &values)
{
    Item_Code = at(values, 0);
    INVID = at(values, 1);
    Item_SubCatGroupID = Records::toInt(at(values, 2));
    Item_SCID = at(values, 3);
    WebName = at(values, 4);
    BrandName = at(values, 5);
    VendorCode = at(values, 6);
    OrderQty = Records::toNumber(at(values, 7));
    OrderDiscount = Records::toNumber(at(values, 8));
    OrderPrice = Records::toNumber(at(values, 9));
    Quantity = at(values, 10);
    RegularPrice = Records::toNumber(at(values, 11));
    SpecialPrice = Records::toNumber(at(values, 12));
    GST_Code = at(values, 13);
    GST_Rate = Records::toNumber(at(values, 14));
    PST_Code = at(values, 15);
    PST_Rate = Records::toNumber(at(values, 16));
    BottleDeposit = at(values, 17);
    BottleDepositAmt = Records::toNumber(at(values, 18));
    PPTID = at(values, 19);
    PPTID_Image = at(values, 20);
    PPTID_Desc = at(values, 21);
    Item_LimitPerOrder = Records::toInt(at(values, 22));
    Item_LimitedQty = Records::toInt(at(values, 23));
    ProduceID = at(values, 24);
    Item_ProduceTypeID = at(values, 25);
    Item_New = at(values, 26);
    Item_Local = at(values, 27);
    Item_Organic = at(values, 28);
    Item_Vegan = at(values, 29);
    Item_WheatFree = at(values, 30);
    Item_FairTrade = at(values, 31);
    Item_GMOFree = at(values, 32);
    Item_YeastFree = at(values, 33);
    Item_Glutenfree = at(values, 34);
    Item_Frozen = at(values, 35);
    Item_InStock = at(values, 36);
    Item_CaseSize = at(values, 37);
    Item_NoQtyUpdate = at(values, 38);
    ShowCase = at(values, 39);
    RegularCasePrice = Records::toNumber(at(values, 40));
    SpecialCasePrice = Records::toNumber(at(values, 41));
    BuyingCase = at(values, 42);
    SavingCase = at(values, 43);
    ImagePath = at(values, 44);
    OrderWeekID = Records::toInt(at(values, 45));
    TW_NW = at(values, 46);
    Description = at(values, 47);
    Ingredients = at(values, 48);
    Item_HideFromWeb = Records::toInt(at(values, 49));
    Item_ContractNeeded = at(values, 50);
    DeliveryDate = at(values, 51);
    DeliveryCutoff = at(values, 52);
}

// childTexts receives the names in constructor order, and its list goes straight into the
// constructor.
std::shared_ptr<Product> Product::fromElement(const ResultElement &element)
{
    return std::make_shared<Product>(element.childTexts(ElementNames));
}

// Shares its order with the constructor below, index by index. Password is index 26, the value
// that readers.h counts as 27.
const std::array<const char *, zeltoUser::ValueCount> zeltoUser::ElementNames = { "Location", "CustID", "CustCode", "Email", "SID", "CustType", "CustPriceLevel", "MasterDeliveryDay", "DeliveryDay", "DefaultDeliveryDay", "ZeltoExpressAvail", "FirstName", "LastName", "HomePhone", "WorkPhone", "WorkPhoneExt", "Unit_", "Address", "PostalCode", "City", "DeliveryInstructions", "PayOption", "CC_Month", "CC_Year", "CC4", "PromoCode", "Password", "UpdatePaymentInfo" };

// Province, GC_PromoCode, HowYouHeardKey, BusinessName, TermsOfService and the Corporate fields
// are not in the list; whoever needs them in a sign-up or edit document must set them afterwards.
zeltoUser::zeltoUser(const QStringList &values)
{
    Location = Records::toInt(at(values, 0));
    CustID = Records::toInt(at(values, 1));
    CustCode = at(values, 2);
    Email = at(values, 3);
    SID = at(values, 4);
    CustType = at(values, 5);
    CustPriceLevel = at(values, 6);
    MasterDeliveryDay = at(values, 7);
    DeliveryDay = at(values, 8);
    DefaultDeliveryDay = at(values, 9);
    ZeltoExpressAvail = at(values, 10);
    FirstName = at(values, 11);
    LastName = at(values, 12);
    HomePhone = at(values, 13);
    WorkPhone = at(values, 14);
    WorkPhoneExt = at(values, 15);
    Unit_ = at(values, 16);
    Address = at(values, 17);
    PostalCode = at(values, 18);
    City = at(values, 19);
    DeliveryInstructions = at(values, 20);
    PayOption = at(values, 21);
    CC_Month = Records::toInt(at(values, 22));
    CC_Year = Records::toInt(at(values, 23));
    CC4 = at(values, 24);
    PromoCode = at(values, 25);
    Password = at(values, 26);
    UpdatePaymentInfo = Records::toInt(at(values, 27));
}

// An explicitly set Province wins; otherwise the code is derived from Location. A Location that
// was missing from the values reads as 0 and so yields "XX", as does any other number without a
// case.
QString zeltoUser::provinceCode() const
{
    if (!Province.isEmpty())
        return Province;
    switch (Location) {
    case 1:
    case 2:
        return QStringLiteral("BC");
    case 3:
        return QStringLiteral("WA");
    case 4:
    case 8:
        return QStringLiteral("AB");
    case 5:
    case 6:
        return QStringLiteral("CA");
    default:
        return QStringLiteral("XX");
    }
}

// Builds a bare Customer element without an XML declaration. Every text passes through xmlText,
// and the single stored password fills both CustPass and CustPass2, so the two always agree here.
QString zeltoUser::getShortCustomerSignup() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Customer"));
    w.writeTextElement(QStringLiteral("FirstName"), Records::xmlText(FirstName));
    w.writeTextElement(QStringLiteral("LastName"), Records::xmlText(LastName));
    w.writeTextElement(QStringLiteral("email"), Records::xmlText(Email));
    w.writeTextElement(QStringLiteral("CustPass"), Records::xmlText(Password));
    w.writeTextElement(QStringLiteral("CustPass2"), Records::xmlText(Password));
    w.writeTextElement(QStringLiteral("postalcodeZip"), Records::xmlText(PostalCode));
    w.writeTextElement(QStringLiteral("GC_PromoCode"), Records::xmlText(GC_PromoCode));
    w.writeTextElement(QStringLiteral("Location"), Records::xmlText(QString::number(Location)));
    w.writeTextElement(QStringLiteral("DeliveryDay"), Records::xmlText(DeliveryDay));
    w.writeTextElement(QStringLiteral("ADID_Multiple"), Records::xmlText(HowYouHeardKey.key));
    w.writeEndElement();
    return out;
}

// Uses the edit document with the stored password as its own confirmation, so a change to the
// element list below affects sign-up as well.
QString zeltoUser::getLongCustomersignup() const
{
    return getCustomerEditDocument(Password);
}

// The confirmation is a separate argument so that CustPass2 carries what the caller supplies; it
// is not compared with Password here, and differing texts are written as they are.
QString zeltoUser::getCustomerEditDocument(const QString &passwordConfirmation) const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Customer"));
    // Sends every value through xmlText, so an element added with this helper cannot bring in a
    // forbidden character.
    const auto text = [&w](const char *name, const QString &value) {
        w.writeTextElement(QLatin1String(name), Records::xmlText(value));
    };
    text("custcode", CustCode);
    text("custid", QString::number(CustID));
    text("CustPass", Password);
    text("CustPass2", passwordConfirmation);
    text("FirstName", FirstName);
    text("LastName", LastName);
    text("GC_PromoCode", GC_PromoCode);
    text("postalcodeZip", PostalCode);
    text("PhoneEve", HomePhone);
    text("PhoneDay", WorkPhone);
    text("PhoneExtDay", WorkPhoneExt);
    // This element and the next are written empty, so they are present in the document although no
    // field supplies them.
    text("OtherPhone", QString());
    text("PhoneFax", QString());
    text("email", Email);
    text("ADID_Multiple", HowYouHeardKey.key);
    text("HomeUnit", Unit_);
    text("BinDropOptions", QStringLiteral("1"));
    text("HomeAddress", Address);
    text("HomeCity", City);
    text("HomeProvince", provinceCode());
    // The same PostalCode goes out twice, here and as postalcodeZip above.
    text("HomePostalcodeZip", PostalCode);
    text("DelivInstruction", DeliveryInstructions);
    text("BusinessName", BusinessName);
    text("CorporateUnit", CorporateUnit);
    text("CorporateAddress", CorporateAddress);
    text("CorporateCity", CorporateCity);
    text("CorporateProvince", CorporateProvince);
    text("CorporatePostalcodeZip", CorporatePostalcodeZip);
    text("TermsOfService", TermsOfService);
    w.writeEndElement();
    return out;
}

// These 46 names give the constructor's indexes 0 to 45; indexes 46 to 49 have no element and are
// added by fromElement. A new name therefore also shifts the edited quantities, and moving the
// week names changes the positions that fromElement copies.
const std::array<const char *, 46> StandingOrderItem::ElementNames = { "Item_Code", "INVID", "Item_SubCatGroupID", "Item_SCID", "OrderWeekID", "TW_NW", "WebName", "BrandName", "VendorCode", "Week1", "Week2", "Week3", "Week4", "Quantity", "RegularPrice", "SpecialPrice", "PPTID", "PPTID_Image", "PPTID_Desc", "Item_LimitPerOrder", "ProduceID", "Item_ProduceTypeID", "Item_New", "Item_Local", "Item_Organic", "Item_Vegan", "Item_WheatFree", "Item_FairTrade", "Item_GMOFree", "Item_YeastFree", "Item_Glutenfree", "Item_Frozen", "Item_InStock", "Item_CaseSize", "ShowCase", "RegularCasePrice", "SpecialCasePrice", "BuyingCase", "SavingCase", "ImagePath", "GST_Code", "GST_Rate", "PST_Code", "PST_Rate", "BottleDeposit", "BottleDepositAmt" };

StandingOrderItem::StandingOrderItem(const QStringList &values)
{
    Item_Code = at(values, 0);
    INVID = at(values, 1);
    Item_SubCatGroupID = Records::toInt(at(values, 2));
    Item_SCID = at(values, 3);
    OrderWeekID = Records::toInt(at(values, 4));
    TW_NW = at(values, 5);
    WebName = at(values, 6);
    BrandName = at(values, 7);
    VendorCode = at(values, 8);
    Week1 = Records::toInt(at(values, 9));
    Week2 = Records::toInt(at(values, 10));
    Week3 = Records::toInt(at(values, 11));
    Week4 = Records::toInt(at(values, 12));
    Quantity = at(values, 13);
    RegularPrice = Records::toNumber(at(values, 14));
    SpecialPrice = Records::toNumber(at(values, 15));
    PPTID = at(values, 16);
    PPTID_Image = at(values, 17);
    PPTID_Desc = at(values, 18);
    Item_LimitPerOrder = Records::toInt(at(values, 19));
    ProduceID = at(values, 20);
    Item_ProduceTypeID = at(values, 21);
    Item_New = at(values, 22);
    Item_Local = at(values, 23);
    Item_Organic = at(values, 24);
    Item_Vegan = at(values, 25);
    Item_WheatFree = at(values, 26);
    Item_FairTrade = at(values, 27);
    Item_GMOFree = at(values, 28);
    Item_YeastFree = at(values, 29);
    Item_Glutenfree = at(values, 30);
    Item_Frozen = at(values, 31);
    Item_InStock = at(values, 32);
    Item_CaseSize = at(values, 33);
    ShowCase = at(values, 34);
    RegularCasePrice = Records::toNumber(at(values, 35));
    SpecialCasePrice = Records::toNumber(at(values, 36));
    BuyingCase = at(values, 37);
    SavingCase = at(values, 38);
    ImagePath = at(values, 39);
    GST_Code = at(values, 40);
    GST_Rate = Records::toNumber(at(values, 41));
    PST_Code = at(values, 42);
    PST_Rate = Records::toNumber(at(values, 43));
    BottleDeposit = at(values, 44);
    BottleDepositAmt = Records::toNumber(at(values, 45));
    // A list without these four extra values leaves the edited quantities at 0, so a line with any
    // stored quantity other than 0 would count as changed.
    Week1NewQty = Records::toInt(at(values, 46));
    Week2NewQty = Records::toInt(at(values, 47));
    Week3NewQty = Records::toInt(at(values, 48));
    Week4NewQty = Records::toInt(at(values, 49));
}

// Relies on childTexts returning one text per name, so that the four appended values land at
// indexes 46 to 49. Stored weeks 2, 0, 1, 0 give edited weeks 2, 0, 1, 0, and a freshly read line
// reports no change.
std::shared_ptr<StandingOrderItem> StandingOrderItem::fromElement(const ResultElement &element)
{
    QStringList values = element.childTexts(ElementNames);
    // The stored week quantities once more, as the edited ones.
    values << values.at(9) << values.at(10) << values.at(11) << values.at(12);
    return std::make_shared<StandingOrderItem>(values);
}

// Compares each week by itself, so moving a quantity from one week to another counts as a change
// even though the total stays the same.
bool StandingOrderItem::isChanged() const
{
    return Week1NewQty != Week1 || Week2NewQty != Week2 || Week3NewQty != Week3 || Week4NewQty != Week4;
}
