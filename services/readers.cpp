// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "readers.h"

#include "utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Readers {

namespace {

// Product lists are the largest answers (200 products of 53 values): their records are
// built straight from the UTF-8 element texts, without a QString per number and
// without the intermediate value list. Same result as Product::fromElement (tested).
struct ProductField
{
    // Tells which one of the three member pointers is set. The other two are null, so code must
    // choose by kind before using a pointer.
    enum Kind { Text, Number, Int };
    std::string_view name;
    Kind kind;
    QString Product::*text = nullptr;
    double Product::*number = nullptr;
    qint32 Product::*integer = nullptr;
};
// The element name and the member come from the same word, so they cannot drift apart. Each of the
// three macros fills only the pointer that fits its kind.
#define ZT(f) ProductField { #f, ProductField::Text, &Product::f, nullptr, nullptr }
#define ZN(f) ProductField { #f, ProductField::Number, nullptr, &Product::f, nullptr }
#define ZI(f) ProductField { #f, ProductField::Int, nullptr, nullptr, &Product::f }
// The order matters: visit guesses that field at + 1 follows field at, and
// productFieldsMatchRecord compares the names with Product::ElementNames index by index. The index
// is also a bit number in the 64-bit seen mask, so the table must not grow beyond 64 entries.
const std::array<ProductField, Product::ValueCount> productFields = { {
    ZT(Item_Code), ZT(INVID), ZI(Item_SubCatGroupID), ZT(Item_SCID), ZT(WebName), ZT(BrandName), ZT(VendorCode),
    ZN(OrderQty), ZN(OrderDiscount), ZN(OrderPrice), ZT(Quantity), ZN(RegularPrice), ZN(SpecialPrice), ZT(GST_Code),
    ZN(GST_Rate), ZT(PST_Code), ZN(PST_Rate), ZT(BottleDeposit), ZN(BottleDepositAmt), ZT(PPTID), ZT(PPTID_Image),
    ZT(PPTID_Desc), ZI(Item_LimitPerOrder), ZI(Item_LimitedQty), ZT(ProduceID), ZT(Item_ProduceTypeID), ZT(Item_New),
    ZT(Item_Local), ZT(Item_Organic), ZT(Item_Vegan), ZT(Item_WheatFree), ZT(Item_FairTrade), ZT(Item_GMOFree),
    ZT(Item_YeastFree), ZT(Item_Glutenfree), ZT(Item_Frozen), ZT(Item_InStock), ZT(Item_CaseSize), ZT(Item_NoQtyUpdate),
    ZT(ShowCase), ZN(RegularCasePrice), ZN(SpecialCasePrice), ZT(BuyingCase), ZT(SavingCase), ZT(ImagePath),
    ZI(OrderWeekID), ZT(TW_NW), ZT(Description), ZT(Ingredients), ZI(Item_HideFromWeb), ZT(Item_ContractNeeded),
    ZT(DeliveryDate), ZT(DeliveryCutoff),
} };
#undef ZT
#undef ZN
#undef ZI

// A fixed ASCII set that does not depend on the locale and accepts negative char values, which
// std::isspace does not.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// Plain decimal numbers (double or qint32) the fast way, straight from the UTF-8;
/// anything unusual (exponents in an int, "3.0", hex, overflow) goes through Records,
/// so the result is always the one Records::toNumber / toInt gives.
template<typename T>
T numberOf(const char *text, size_t size)
{
    const char *b = text;
    const char *e = text + size;
    while (b < e && isSpace(*b))
        ++b;
    while (e > b && isSpace(e[-1]))
        --e;
    // Empty or blank text is zero.
    if (b == e)
        return 0;
    // std::from_chars does not accept a leading plus, so it is stepped over: "+5" is read from the
    // 5. A lone "+" stays, fails to parse and goes to Records.
    const char *digits = (*b == '+' && e - b > 1) ? b + 1 : b;
    T v = 0;
    const auto [end, ec] = std::from_chars(digits, e, v);
    // The whole text must be consumed, so "12a" is not taken as 12. The last test stops "+-5" from
    // being read as -5 once the plus has been skipped.
    bool ok = ec == std::errc() && end == e && (digits == b || *digits != '-');
    // std::from_chars also reads "inf" and "nan" as doubles; those are left to Records.
    if constexpr (std::is_floating_point_v<T>)
        ok = ok && std::isfinite(v);
    if (ok)
        return v;
    // Passes the untrimmed text, so Records sees exactly what the answer held.
    const QString general = QString::fromUtf8(text, qsizetype(size));
    if constexpr (std::is_floating_point_v<T>)
        return Records::toNumber(general);
    else
        return Records::toInt(general);
}

/// The texts of the record built before, as read: neighbouring products repeat most
/// short values ("0", "N", dates), whose QString is then shared instead of decoded again.
struct PreviousTexts
{
    ProductPtr product; ///< kept alive: a reader may drop it from its list (empty item code)
    std::array<const char *, Product::ValueCount> text {};
    std::array<size_t, Product::ValueCount> size {};
};

/// The texts of one answer, decoded once each: beyond the neighbour's, most values recur
/// somewhere in a list (brands, sizes, pictures, descriptions of the same item on other
/// dates). Keys point into the result document, which outlives the table. Open
/// addressing in one allocation; when it fills up, texts are simply decoded.
class TextTable
{
public:
    explicit TextTable(size_t elements)
    {
        // The capacity stays a power of two because text() masks with size - 1. It aims at eight
        // slots per element: 200 elements ask for 1600 and get 2048. Growth stops at 8192.
        size_t capacity = 64;
        while (capacity < elements * 8 && capacity < 8192)
            capacity *= 2;
        m_slots.resize(capacity);
    }

    QString text(const char *utf8, size_t size)
    {
        // Length, first and last eight bytes: enough to tell these texts apart, and
        // independent of their length (descriptions run to hundreds of bytes).
        std::uint64_t head = 0;
        // Stays zero for texts of up to eight bytes, which head covers completely. Between 9 and
        // 15 bytes the two overlap: with 10 bytes, head holds bytes 0 to 7 and tail bytes 2 to 9.
        std::uint64_t tail = 0;
        std::memcpy(&head, utf8, std::min<size_t>(size, 8));
        if (size > 8)
            std::memcpy(&tail, utf8 + size - 8, 8);
        std::uint64_t h = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ size;
        // Brings high bits down, since the mask below uses only the low ones.
        h ^= h >> 29;
        const size_t mask = m_slots.size() - 1;
        // Looks at no more than eight neighbouring slots, wrapping at the end, so a crowded
        // stretch costs a bounded number of steps.
        for (size_t i = size_t(h) & mask, probes = 0; probes < 8; i = (i + 1) & mask, ++probes) {
            Slot &slot = m_slots[i];
            // Slots are never emptied and a text goes into the first free slot of its run, so a
            // free slot proves that this text is not stored.
            if (!slot.text) {
                // Stops adding at half full, for example at 1024 texts in 2048 slots, which keeps
                // the runs short. Stored texts are still found.
                if (m_used * 2 >= m_slots.size())
                    break;
                ++m_used;
                slot = { utf8, size, h, QString::fromUtf8(utf8, qsizetype(size)) };
                return slot.value;
            }
            // Hash and size only filter; memcmp decides. Two descriptions of equal length that
            // differ only in the middle have the same hash and still get separate slots.
            if (slot.hash == h && slot.size == size && std::memcmp(slot.text, utf8, size) == 0)
                return slot.value;
        }
        return QString::fromUtf8(utf8, qsizetype(size));
    }

private:
    // A null text marks a free slot. The bytes are not copied, only pointed to, while value owns
    // the decoded string that later hits share.
    struct Slot
    {
        const char *text = nullptr;
        size_t size = 0;
        std::uint64_t hash = 0;
        QString value;
    };
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// Fills one Product through a series of visit calls, one per child element. It owns neither the
// product, the previous texts nor the table; the last two may be null, and texts are then decoded
// directly.
struct ProductBuilder
{
    Product *product;
    PreviousTexts *previous;
    TextTable *texts;
    // Collected apart from previous, because visit still compares with the old record until the
    // last field is done.
    PreviousTexts current;
    // Index of the field that should come next if the answer follows the table's order.
    size_t expected = 0;
    // One bit per field already filled.
    quint64 seen = 0;

    // Static, because it is passed as a callback that gets its builder through context. A null
    // text means the value has to be taken from child.
    static void visit(void *context, std::string_view name, const char *text, size_t size, const ResultElement &child)
    {
        auto *self = static_cast<ProductBuilder *>(context);
        size_t at = productFields.size();
        // Fields that arrive in table order cost one name comparison and no hash lookup.
        if (self->expected < productFields.size() && name == productFields[self->expected].name) {
            at = self->expected;
        } else {
            // Built once, on the first field that is out of order or unknown. Its keys point to
            // string literals, so they stay valid.
            static const std::unordered_map<std::string_view, size_t> index = [] {
                std::unordered_map<std::string_view, size_t> m;
                for (size_t i = 0; i < productFields.size(); ++i)
                    m.emplace(productFields[i].name, i);
                return m;
            }();
            const auto it = index.find(name);
            if (it != index.end())
                at = it->second;
        }
        if (at == productFields.size() || (self->seen & (quint64(1) << at)))
            return; // unknown, or a repeated name: the first one counts
        self->seen |= quint64(1) << at;
        // Follows the field just found, so after a gap the fast comparison works again from the
        // next field. Unknown and repeated names return earlier and leave the guess unchanged.
        self->expected = at + 1;
        const ProductField &f = productFields[at];
        if (!text) {
            // Mixed content: the concatenated text, through the general conversions.
            const QString t = child.text();
            if (f.kind == ProductField::Text)
                self->product->*f.text = t;
            else if (f.kind == ProductField::Number)
                self->product->*f.number = Records::toNumber(t);
            else
                self->product->*f.integer = Records::toInt(t);
            return;
        }
        switch (f.kind) {
        case ProductField::Text:
            // An empty element leaves the string at its default and the recorded size at 0, so the
            // next record cannot match it.
            if (size > 0) {
                const PreviousTexts *prev = self->previous;
                // The size test comes before memcmp because a field missing from the previous
                // record has a null pointer and size 0, and size is above 0 here.
                if (prev && prev->product && prev->size[at] == size && std::memcmp(prev->text[at], text, size) == 0)
                    self->product->*f.text = QString((*prev->product).*f.text); // inline copy, then move
                else if (self->texts)
                    self->product->*f.text = self->texts->text(text, size);
                else
                    self->product->*f.text = QString::fromUtf8(text, qsizetype(size));
                // Recorded even when the string was shared, so a run of equal values can go on
                // from record to record.
                self->current.text[at] = text;
                self->current.size[at] = size;
            }
            break;
        case ProductField::Number:
            self->product->*f.number = numberOf<double>(text, size);
            break;
        case ProductField::Int:
            self->product->*f.integer = numberOf<qint32>(text, size);
            break;
        }
    }
};

/// A product from the fields that `visitFields` hands to the builder.
template<typename VisitFields>
ProductPtr buildProduct(PreviousTexts *previous, TextTable *texts, VisitFields &&visitFields)
{
    auto p = std::make_shared<Product>();
    ProductBuilder builder { p.get(), previous, texts, {} };
    visitFields(builder);
    // Replaced only after all fields are visited. Product and byte pointers change together,
    // because visit finds equal bytes in one and takes the string from the other.
    if (previous) {
        *previous = builder.current;
        previous->product = p;
    }
    return p;
}

// The path for element trees. Without previous and texts, as product() calls it, each text is
// decoded by itself.
ProductPtr buildProduct(const ResultElement &element, PreviousTexts *previous = nullptr, TextTable *texts = nullptr)
{
    return buildProduct(previous, texts,
                        [&](ProductBuilder &builder) { element.visitChildren(&ProductBuilder::visit, &builder); });
}

/// Adds a built product to the list as the reader asked for it.
void appendProduct(QList<ProductPtr> &out, ProductPtr p, ItemCodes codes, bool catalogue)
{
    // The dropped product still lives in PreviousTexts, so the next record can share its strings.
    if (codes == ItemCodes::SkipEmpty && p->Item_Code.isEmpty())
        return;
    // Catalogue entries start without order amounts, whatever the answer says. Only numbers may be
    // changed here: the next record copies its texts from this product, so an edited text would
    // spread.
    if (catalogue) {
        p->OrderQty = 0;
        p->OrderDiscount = 0;
        p->OrderPrice = 0;
    }
    // Has to follow the reset above: a catalogue product gets Qty 0, an order line with OrderQty 3
    // gets Qty 3.
    p->Qty = p->OrderQty;
    out.append(std::move(p));
}

// The general path, used when flatProducts declines. One table and one previous record serve the
// whole list.
QList<ProductPtr> products(const std::vector<ResultElement> &elements, ItemCodes codes, bool catalogue)
{
    QList<ProductPtr> out;
    out.reserve(qsizetype(elements.size()));
    PreviousTexts previous;
    TextTable texts(elements.size());
    for (const ResultElement &e : elements)
        appendProduct(out, buildProduct(e, &previous, &texts), codes, catalogue);
    return out;
}

constexpr std::string_view ProductElement = "Product";

/// The Product children of the root, straight from the index of a flat document. `anyDepth`:
/// as any("Product"), which in a flat document differs only when a field is named Product.
std::optional<QList<ProductPtr>> flatProducts(const ResultDocument &doc, bool anyDepth, ItemCodes codes, bool catalogue)
{
    // nullopt tells the caller to take the general path; a flat document without products gives an
    // empty list instead.
    if (!doc.isFlat())
        return std::nullopt;
    // Counted first so that the list and the text table can be sized before any product is built.
    size_t count = 0;
    for (const ResultDocument::FlatRecord &r : doc.flatRecords()) {
        if (r.name() != ProductElement)
            continue;
        ++count;
        // any() would also return such a nested field as a product, which this walk over records
        // would miss, so the document is left to the general path.
        if (anyDepth) {
            for (const ResultDocument::FlatField &f : doc.fields(r)) {
                if (f.name() == ProductElement)
                    return std::nullopt;
            }
        }
    }
    QList<ProductPtr> out;
    out.reserve(qsizetype(count));
    PreviousTexts previous;
    TextTable texts(count);
    // visit needs a child argument but reads it only when the text pointer is null, so one empty
    // element serves all fields.
    const ResultElement none;
    for (const ResultDocument::FlatRecord &r : doc.flatRecords()) {
        if (r.name() != ProductElement)
            continue;
        ProductPtr p = buildProduct(&previous, &texts, [&](ProductBuilder &builder) {
            for (const ResultDocument::FlatField &f : doc.fields(r))
                ProductBuilder::visit(&builder, f.name(), f.textPtr, f.textSize, none);
        });
        appendProduct(out, std::move(p), codes, catalogue);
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

// Takes the first match at any depth, or an empty string when there is none.
QString firstAny(const ResultDocument &doc, const char *name)
{
    const auto found = doc.any(name);
    return found.empty() ? QString() : found.front().text();
}
} // namespace

ProductPtr product(const ResultElement &element)
{
    return buildProduct(element);
}

// Guards the order of the table as well as its names: two swapped entries already give false. The
// kinds are not compared.
bool productFieldsMatchRecord()
{
    for (size_t i = 0; i < productFields.size(); ++i) {
        if (productFields[i].name != Product::ElementNames[i])
            return false;
    }
    return true;
}

// The values follow zeltoUser::ElementNames, so index 26 is tied to that order. It is overwritten
// with the sent password before the record is built, whatever the answer held there.
zeltoUserPtr customer(const ResultDocument &doc, const QString &sentPassword)
{
    QStringList values = doc.root().childTexts(zeltoUser::ElementNames);
    values[26] = sentPassword;
    return std::make_shared<zeltoUser>(values);
}

// The customer number alone decides; zero means the sign-in did not succeed.
bool isSignInSuccess(const ResultDocument &doc)
{
    return Records::toInt(doc.childText("CustID")) != 0;
}

bool hasKnownDeliveryDay(const ResultDocument &doc)
{
    return Utils::weekdayOf(doc.childText("DeliveryDay")).has_value();
}

// Takes only DAYS directly inside a CALENDAR and joins several calendars into one list, in
// document order.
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

// Accepts DAYS at any depth, without the CALENDAR parent that signInDays requires.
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

// Finds products at any depth and keeps their order amounts. The flat path and the fallback must
// search equally deep, so true here goes with any() below.
QList<ProductPtr> orderLines(const ResultDocument &doc, ItemCodes codes)
{
    if (auto flat = flatProducts(doc, true, codes, false))
        return *std::move(flat);
    // data() can serve as a C string because ProductElement views a whole literal, which ends in a
    // null.
    return products(doc.any(ProductElement.data()), codes, false);
}

// Takes only direct children of the root, hence false for anyDepth and children() in the fallback,
// and clears the order amounts.
QList<ProductPtr> catalogueProducts(const ResultDocument &doc, ItemCodes codes)
{
    if (auto flat = flatProducts(doc, false, codes, true))
        return *std::move(flat);
    return products(doc.children(ProductElement.data()), codes, true);
}

// Reads the ingredients from Item_Ingredients, while the product table uses an element called
// Ingredients.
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

// The category is not read from the answer; each group gets the categoryId passed in, so it must
// be the one that was requested.
QList<SubcategoryGroup> subcategoryGroups(const ResultDocument &doc, qint32 categoryId)
{
    QList<SubcategoryGroup> out;
    for (const ResultElement &e : doc.children("SubCatGroup", "SubCatGroup"))
        out.append(SubcategoryGroup(categoryId, e.childText("SubCatGroupID"), e.childText("CatGroupDesc"),
                                    e.childText("DescSort")));
    return out;
}

// As with the groups, the parent comes from the caller and not from the answer.
QList<Subcategory> subcategories(const ResultDocument &doc, qint32 groupId)
{
    QList<Subcategory> out;
    for (const ResultElement &e : doc.children("SubCategories", "SubCategory"))
        out.append(Subcategory(groupId, e.childText("SCID"), e.childText("SubCategoriesDesc"), e.childText("DescSort")));
    return out;
}

bool PostalCheck::hasKnownDeliveryDay() const
{
    return Utils::weekdayOf(DeliveryDay).has_value();
}

PostalCheck postalCheck(const ResultDocument &doc)
{
    PostalCheck out;
    out.LID = Records::toInt(doc.childText("LID"));
    out.DeliveryDay = doc.childText("DeliveryDay");
    for (const ResultElement &e : doc.children("WhereDidYouHeardAboutUs", "Source"))
        out.sources.append(keyValue(e.childText("ADID"), e.childText("Description")));
    // Searches at any depth, so it can be true while sources is empty, when Source elements stand
    // outside the list read above.
    out.anySource = !doc.any("Source").empty();
    return out;
}

QStringList showMessages(const ResultDocument &doc)
{
    QStringList out;
    for (const ResultElement &e : doc.children("ShowMsg"))
        out << e.text();
    return out;
}

// Only the root name decides success. The other fields are read in either case, so check success
// before relying on them.
SignupAnswer signupAnswer(const ResultDocument &doc)
{
    SignupAnswer out;
    out.success = doc.rootName() == QLatin1String("Success");
    // The customer code and number are read only inside OK, while the amounts and the promo code
    // below may stand anywhere in the answer.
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

// Accepts two forms: a root OK whose text is "OK", and a root ERROR whose DATA child is "OK". The
// root name ERROR alone is therefore no refusal here, while isOkText does refuse that second form.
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
    // An exact comparison: "ok" or a longer message is not a success.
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

// A broken document gives an empty string instead of whatever text it holds.
QString legalText(const ResultDocument &doc)
{
    if (doc.isBroken())
        return {};
    return doc.text();
}

} // namespace Readers
