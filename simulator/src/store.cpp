// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "store.h"

#include "clock.h"
#include "xmlout.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// The product element set, in constructor order.
const QStringList &productFieldNames()
{
    // This list fixes both the content and the order of a Product element: productElement() and
    // lineElement() write out just the names found here, so a value stored under another name is
    // dropped. The split keeps empty parts, so the joined pieces need exactly one space between
    // names.
    static const QStringList names = QStringLiteral(
            "Item_Code INVID Item_SubCatGroupID Item_SCID WebName BrandName VendorCode OrderQty "
            "OrderDiscount OrderPrice Quantity RegularPrice SpecialPrice GST_Code GST_Rate PST_Code "
            "PST_Rate BottleDeposit BottleDepositAmt PPTID PPTID_Image PPTID_Desc Item_LimitPerOrder "
            "Item_LimitedQty ProduceID Item_ProduceTypeID Item_New Item_Local Item_Organic Item_Vegan "
            "Item_WheatFree Item_FairTrade Item_GMOFree Item_YeastFree Item_Glutenfree Item_Frozen "
            "Item_InStock Item_CaseSize Item_NoQtyUpdate ShowCase RegularCasePrice SpecialCasePrice "
            "BuyingCase SavingCase ImagePath OrderWeekID TW_NW Description Ingredients "
            "Item_HideFromWeb Item_ContractNeeded DeliveryDate DeliveryCutoff")
                                             .split(QLatin1Char(' '));
    return names;
}

// The standing order line's element set.
const QStringList &standingFieldNames()
{
    // Compared with the product list, this one adds Week1 to Week4 and leaves out the order
    // quantity, price and discount, the description and the delivery dates. getStandingOrders()
    // fills the values from a product element and writes them in this order.
    static const QStringList names = QStringLiteral(
            "Item_Code INVID Item_SubCatGroupID Item_SCID OrderWeekID TW_NW WebName BrandName "
            "VendorCode Week1 Week2 Week3 Week4 Quantity RegularPrice SpecialPrice PPTID PPTID_Image "
            "PPTID_Desc Item_LimitPerOrder ProduceID Item_ProduceTypeID Item_New Item_Local "
            "Item_Organic Item_Vegan Item_WheatFree Item_FairTrade Item_GMOFree Item_YeastFree "
            "Item_Glutenfree Item_Frozen Item_InStock Item_CaseSize ShowCase RegularCasePrice "
            "SpecialCasePrice BuyingCase SavingCase ImagePath GST_Code GST_Rate PST_Code PST_Rate "
            "BottleDeposit BottleDepositAmt")
                                             .split(QLatin1Char(' '));
    return names;
}

// These are the keys of a customer's field map. build() and the quick sign-up both fill the map
// from this list, and customerDocument() writes it in this order. Password and province are held
// outside the map, so they do not appear in that document.
const QStringList &customerFieldNames()
{
    static const QStringList names = QStringLiteral(
            "Location CustID CustCode Email SID CustType CustPriceLevel MasterDeliveryDay "
            "DeliveryDay DefaultDeliveryDay ZeltoExpressAvail FirstName LastName HomePhone "
            "WorkPhone WorkPhoneExt Unit_ Address PostalCode City DeliveryInstructions PayOption "
            "CC_Month CC_Year CC4 PromoCode UpdatePaymentInfo")
                                             .split(QLatin1Char(' '));
    return names;
}

// Used for a field the fixture's product does not give: without Item_LimitPerOrder the product
// gets 99. A name missing from this map as well, such as Item_Organic, becomes an empty element.
const QMap<QString, QString> &productDefaults()
{
    static const QMap<QString, QString> d = {
        {QStringLiteral("VendorCode"), QString()},
        {QStringLiteral("Quantity"), QStringLiteral("1 ea")},
        {QStringLiteral("SpecialPrice"), QStringLiteral("0")},
        {QStringLiteral("GST_Code"), QStringLiteral("Z")},
        {QStringLiteral("GST_Rate"), QStringLiteral("0")},
        {QStringLiteral("PST_Code"), QStringLiteral("Z")},
        {QStringLiteral("PST_Rate"), QStringLiteral("0")},
        {QStringLiteral("BottleDeposit"), QStringLiteral("0")},
        {QStringLiteral("BottleDepositAmt"), QStringLiteral("0")},
        {QStringLiteral("PPTID"), QStringLiteral("0")},
        {QStringLiteral("Item_LimitPerOrder"), QStringLiteral("99")},
        {QStringLiteral("Item_LimitedQty"), QStringLiteral("99")},
        {QStringLiteral("ProduceID"), QStringLiteral("0")},
        {QStringLiteral("Item_ProduceTypeID"), QStringLiteral("0")},
        {QStringLiteral("Item_InStock"), QStringLiteral("1")},
        {QStringLiteral("Item_CaseSize"), QStringLiteral("1")},
        {QStringLiteral("RegularCasePrice"), QStringLiteral("0")},
        {QStringLiteral("SpecialCasePrice"), QStringLiteral("0")},
        {QStringLiteral("TW_NW"), QStringLiteral("TW")},
        {QStringLiteral("Item_HideFromWeb"), QStringLiteral("0")},
        {QStringLiteral("Item_NoQtyUpdate"), QStringLiteral("0")},
        {QStringLiteral("ShowCase"), QStringLiteral("0")},
        {QStringLiteral("BuyingCase"), QStringLiteral("0")},
        {QStringLiteral("SavingCase"), QStringLiteral("0")},
        {QStringLiteral("Item_ContractNeeded"), QStringLiteral("0")},
    };
    return d;
}

// Turns a fixture value into element text. Numbers go through xo::num, booleans become 1 or 0, and
// null, missing, array or object values become empty. Ids are compared through this function, so
// the fixture may write an id as a number or as a string.
QString jsonText(const QJsonValue &v)
{
    if (v.isDouble())
        return xo::num(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

// A minimal element tree for the documents that arrive as arguments.
struct Node
{
    QString name;
    QString text;
    // Each node owns its children. The raw pointers handed out by child(), find() and collect()
    // are valid while the root from parseDocument() lives, so callers keep that root until they
    // are done.
    std::vector<std::unique_ptr<Node>> children;

    // Looks at direct children alone and respects case, unlike find().
    [[nodiscard]] const Node *child(const QString &n) const
    {
        for (const auto &c : children) {
            if (c->name == n)
                return c.get();
        }
        return nullptr;
    }
    // A missing child and an empty one look the same here, and the text is not trimmed; callers
    // trim where they need to.
    [[nodiscard]] QString childText(const QString &n) const
    {
        const Node *c = child(n);
        return c ? c->text : QString();
    }
    // First element at any depth whose name is one of the given ones, ignoring case.
    [[nodiscard]] const Node *find(const QStringList &names) const
    {
        // Each child is tested before its own descendants, and document order decides before the
        // order of the names: with Password and CustPass both asked for, the one that comes first
        // in the document is returned.
        for (const auto &c : children) {
            for (const QString &n : names) {
                if (c->name.compare(n, Qt::CaseInsensitive) == 0)
                    return c.get();
            }
            if (const Node *deeper = c->find(names))
                return deeper;
        }
        return nullptr;
    }
    // Tells an absent element from an empty one, which value() cannot do. The "Full" sign-up
    // depends on this difference to leave unsent fields alone.
    [[nodiscard]] bool has(const QStringList &names) const { return find(names) != nullptr; }
    [[nodiscard]] QString value(const QStringList &names) const
    {
        const Node *n = find(names);
        return n ? n->text.trimmed() : QString();
    }
    // Appends matches at any depth in document order, with exact case. The result list is not
    // cleared first.
    void collect(const QString &n, std::vector<const Node *> &out) const
    {
        for (const auto &c : children) {
            if (c->name == n)
                out.push_back(c.get());
            c->collect(n, out);
        }
    }
};

// Parses a document argument; nullptr for malformed XML or any DTD.
std::unique_ptr<Node> parseDocument(const QString &text)
{
    // Builds the tree with a stack whose top is the element now open. The root is a nameless
    // container around the document element, so find() and collect() can match the document
    // element too.
    QXmlStreamReader r(text);
    auto root = std::make_unique<Node>();
    std::vector<Node *> stack{root.get()};
    while (!r.atEnd()) {
        const auto t = r.readNext();
        switch (t) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return nullptr;
        case QXmlStreamReader::StartElement: {
            // The stack includes the nameless root, so 64 nested levels are accepted and the 65th
            // is refused. The limit bounds the recursion in find() and collect() and in the
            // destruction of the tree.
            if (stack.size() > 64)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->name = r.name().toString();
            Node *raw = n.get();
            // The raw pointer was taken before the move. The node itself stays at its heap
            // address, so the stack entry holds even when the children vector grows.
            stack.back()->children.push_back(std::move(n));
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, hence the append. It goes to the innermost open
            // element, so a parent's text does not include that of its children.
            stack.back()->text += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError() || root->children.empty())
        return nullptr;
    return root;
}

// Accepts several date spellings and returns an invalid date when none fits, which callers must
// test. In the slashed forms the month comes before the day, so 3/5/2026 is 5 March.
QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *f : {"yyyy-MM-dd", "yyyy/MM/dd", "MM/dd/yyyy", "M/d/yyyy", "yyyyMMdd"}) {
        // The two extra characters let M/d/yyyy, eight characters long, also take a two-digit
        // month and day such as 12/25/2026.
        const QDate d = QDate::fromString(t.left(qstrlen(f) + 2).trimmed(), QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // Handles a date followed by a time. For 2026-03-05T08:00 the first format sees twelve
    // characters, "2026-03-05T0", and fails, while these ten characters parse.
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (d.isValid())
        return d;
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? dt.date() : QDate();
}

// This text is the key under which a customer's orders are stored. getAllOrders() parses the key
// back with the same pattern, so the two must change together.
QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Drops spaces, hyphens and other signs and raises the letters, so "v6b 1a1" becomes "V6B1A1".
// Both the entered code and the fixture's prefix pass through here before they are compared.
QString normalizePostal(const QString &code)
{
    QString out;
    for (const QChar c : code) {
        if (c.isLetterOrNumber())
            out += c.toUpper();
    }
    return out;
}

// Decomposes accented letters, drops the combining marks and folds case, so "Crème" becomes
// "creme". Search terms and product text must both be folded for a match.
QString foldForSearch(const QString &s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : d) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toCaseFolded();
    }
    return out;
}

// Luhn check, working from the right and doubling every second digit. Subtracting 9 from a doubled
// value above 9 equals adding its two digits. For "18": 8 + 1 * 2 = 10, which is valid. The input
// must hold digits only, and an empty string passes, so the caller checks the length first.
bool luhnValid(const QString &digits)
{
    int sum = 0;
    bool dbl = false;
    for (int i = digits.size() - 1; i >= 0; --i) {
        int v = digits.at(i).digitValue();
        if (dbl) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
        dbl = !dbl;
    }
    return sum % 10 == 0;
}

// Makes an ordinary, non-fault result. Refusals such as a wrong password or an unknown customer
// also go out this way, as text or XML that the client has to look into.
Store::Result document(const QString &doc)
{
    Store::Result r;
    r.document = doc;
    return r;
}

// Puts each message in its own ShowMsg element, so one sign-up reply can list all the problems
// found.
QString errorMessages(const QStringList &messages)
{
    QString out;
    for (const QString &m : messages)
        out += xo::el(QStringLiteral("ShowMsg"), m);
    return xo::wrap(QStringLiteral("Error"), out);
}

// Order updates report errors in a different shape from sign-up: an upper-case ERROR element
// holding a single DATA element.
QString orderError(const QString &message)
{
    return xo::wrap(QStringLiteral("ERROR"), xo::el(QStringLiteral("DATA"), message));
}

} // namespace

// Going through jsonText() lets the fixture write the code as a number or as a string.
QString Store::Product::code() const
{
    return jsonText(j.value(QStringLiteral("Item_Code")));
}

// Checks the three required sections before storing anything, so a refused fixture leaves the
// store as it was. The error pointer may be null. Credentials are taken from the fixture just
// where none are set yet, so values given to setCredentials() before loading win.
bool Store::load(const QJsonObject &fixture, QString *error)
{
    if (!fixture.value(QStringLiteral("customers")).isArray()
        || !fixture.value(QStringLiteral("products")).isArray()
        || !fixture.value(QStringLiteral("hosts")).isObject()) {
        if (error)
            *error = QStringLiteral("the fixture needs 'hosts', 'customers' and 'products'");
        return false;
    }
    m_fixture = fixture;
    if (m_produce.isEmpty())
        m_produce = fixture.value(QStringLiteral("produce")).toString();
    if (m_grocery.isEmpty())
        m_grocery = fixture.value(QStringLiteral("grocery")).toString();
    build();
    return true;
}

// An empty argument keeps the current value, so one credential can be changed without the other.
void Store::setCredentials(const QString &produce, const QString &grocery)
{
    if (!produce.isEmpty())
        m_produce = produce;
    if (!grocery.isEmpty())
        m_grocery = grocery;
}

// A code of 0 or more overrides the answer of checkVersion(). A negative code means no override,
// and that is the state reset() returns to.
void Store::setVersionAnswer(int code, const QString &message)
{
    m_versionCode = code;
    m_versionMessage = message;
}

// Returns to the loaded fixture: new accounts, changed orders and the version override are lost.
// The credentials are left as they are.
void Store::reset()
{
    m_versionCode = -1;
    m_versionMessage.clear();
    build();
}

// Derives the products and customers afresh from the kept fixture. Products have to come first,
// because the order lines of customers look up their prices with product(). The time is read once,
// so the order dates of all customers start from the same moment.
void Store::build()
{
    const QDateTime now = Clock::now();
    m_products.clear();
    // The fixture nests subcategories in groups, while a product names just its subcategory. This
    // table supplies the group, and a product whose subcategory is not listed gets group 0.
    QHash<QString, int> groupOfSubcategory;
    for (const QJsonValue &cat : m_fixture.value(QStringLiteral("categories")).toArray()) {
        for (const QJsonValue &g : cat.toObject().value(QStringLiteral("groups")).toArray()) {
            const int gid = g.toObject().value(QStringLiteral("id")).toInt();
            for (const QJsonValue &s : g.toObject().value(QStringLiteral("subcategories")).toArray())
                groupOfSubcategory.insert(jsonText(s.toObject().value(QStringLiteral("id"))), gid);
        }
    }
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("products")).toArray()) {
        Product p;
        p.j = v.toObject();
        p.group = groupOfSubcategory.value(jsonText(p.j.value(QStringLiteral("Item_SCID"))), 0);
        m_products.append(p);
    }

    m_customers.clear();
    // Ends up one above the highest customer number: if the highest is 120, the next account gets
    // 121, and with no customers it gets 1.
    m_nextCustId = 0;
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("customers")).toArray()) {
        const QJsonObject o = v.toObject();
        Customer c;
        for (const QString &name : customerFieldNames())
            c.f.insert(name, jsonText(o.value(name)));
        // Both of these days fall back to the plain DeliveryDay, so a fixture needs to state the
        // day once.
        if (c.f.value(QStringLiteral("MasterDeliveryDay")).isEmpty())
            c.f[QStringLiteral("MasterDeliveryDay")] = c.f.value(QStringLiteral("DeliveryDay"));
        if (c.f.value(QStringLiteral("DefaultDeliveryDay")).isEmpty())
            c.f[QStringLiteral("DefaultDeliveryDay")] = c.f.value(QStringLiteral("DeliveryDay"));
        c.password = o.value(QStringLiteral("password")).toString();
        c.province = o.value(QStringLiteral("Province")).toString();
        const QDate next = Clock::nextOrderDate(c.f.value(QStringLiteral("DeliveryDay")), now);
        for (const QJsonValue &ov : o.value(QStringLiteral("orders")).toArray()) {
            const QJsonObject order = ov.toObject();
            // Fixture orders are dated relative to the customer's next order date: week 0 is that
            // date and week 2 is 14 days later. The fixture therefore does not go stale. Two
            // orders with the same week share one key, and the later one replaces the earlier.
            const QDate date = next.addDays(7 * order.value(QStringLiteral("week")).toInt());
            QList<Line> lines;
            for (const QJsonValue &lv : order.value(QStringLiteral("lines")).toArray()) {
                const QJsonObject lo = lv.toObject();
                Line l;
                l.code = lo.value(QStringLiteral("code")).toString();
                l.qty = lo.value(QStringLiteral("qty")).toDouble(1);
                l.promo = lo.value(QStringLiteral("promo")).toBool();
                l.name = lo.value(QStringLiteral("name")).toString();
                l.discount = lo.value(QStringLiteral("discount")).toDouble();
                // A price in the fixture wins, even if it is 0. Otherwise the line takes the
                // special price when that is above 0, or else the regular price. A code the
                // catalogue does not hold leaves the line's initial price.
                if (lo.contains(QStringLiteral("price"))) {
                    l.price = lo.value(QStringLiteral("price")).toDouble();
                } else if (const Product *p = product(l.code)) {
                    const double sp = p->j.value(QStringLiteral("SpecialPrice")).toDouble();
                    l.price = sp > 0 ? sp : p->j.value(QStringLiteral("RegularPrice")).toDouble();
                }
                lines.append(l);
            }
            c.orders.insert(dateText(date), lines);
        }
        for (const QJsonValue &sv : o.value(QStringLiteral("standing")).toArray()) {
            const QJsonObject so = sv.toObject();
            const QString code = so.value(QStringLiteral("code")).toString();
            QList<int> weeks;
            for (const QJsonValue &w : so.value(QStringLiteral("weeks")).toArray())
                weeks.append(w.toInt());
            // Makes the list exactly four long: a single 2 becomes 2, 0, 0, 0, and extra weeks are
            // cut below. updateStandingOrders() writes to indexes 0 to 3 without checking the
            // size.
            while (weeks.size() < 4)
                weeks.append(0);
            c.standing.insert(code, weeks.mid(0, 4));
            // The separate list keeps the order in which the codes are to be shown, and
            // getStandingOrders() walks it.
            c.standingOrder.append(code);
        }
        m_nextCustId = std::max(m_nextCustId, c.custId());
        m_customers.append(c);
    }
    ++m_nextCustId;
}

// An unknown host has no locations and so serves none. The customer and postal code lookups filter
// through here, which keeps one host from seeing the customers of another host's areas.
bool Store::hostServes(const QString &host, int location) const
{
    const QJsonArray locs = m_fixture.value(QStringLiteral("hosts")).toObject().value(host).toObject()
                                    .value(QStringLiteral("locations")).toArray();
    for (const QJsonValue &l : locs) {
        if (l.toInt() == location)
            return true;
    }
    return false;
}

// Finds a customer among those the host serves. Code and id are both optional, but one must be
// given, and when both are given both must match. The code ignores case; the id does not. The
// pointer refers into m_customers, so do not hold it across an append or a rebuild.
Store::Customer *Store::findCustomer(const QString &host, const QString &code, const QString &id)
{
    const QString c = code.trimmed();
    const QString i = id.trimmed();
    if (c.isEmpty() && i.isEmpty())
        return nullptr;
    for (Customer &cust : m_customers) {
        if (!hostServes(host, cust.location()))
            continue;
        if (!c.isEmpty() && cust.f.value(QStringLiteral("CustCode")).compare(c, Qt::CaseInsensitive) != 0)
            continue;
        if (!i.isEmpty() && cust.f.value(QStringLiteral("CustID")) != i)
            continue;
        return &cust;
    }
    return nullptr;
}

// Exact-case search in fixture order. The pointer refers into m_products and holds until build()
// runs again.
const Store::Product *Store::product(const QString &code) const
{
    if (code.isEmpty())
        return nullptr;
    for (const Product &p : m_products) {
        if (p.code() == code)
            return &p;
    }
    return nullptr;
}

// Ignores case and outer spaces. No match gives an empty object, which callers test with
// isEmpty(). Callers store the code as the fixture spells it, not as it was typed.
QJsonObject Store::promotion(const QString &code) const
{
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("promotions")).toArray()) {
        if (v.toObject().value(QStringLiteral("code")).toString().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return v.toObject();
    }
    return {};
}

// JSON keys are text, so the id is converted first. An unknown id gives an empty object, and
// reading from that gives empty values without an error.
QJsonObject Store::location(int id) const
{
    return m_fixture.value(QStringLiteral("locations")).toObject().value(QString::number(id)).toObject();
}

QString Store::hostText(const QString &host, const char *key) const
{
    return m_fixture.value(QStringLiteral("hosts")).toObject().value(host).toObject()
            .value(QLatin1String(key)).toString();
}

// Maps a picture's file name to its colour. The file name is the product code plus ".png", the
// same form that productElement() puts at the end of ImagePath, so the two must stay in step.
QMap<QString, QString> Store::pictures() const
{
    QMap<QString, QString> out;
    for (const Product &p : m_products)
        out.insert(p.code() + QLatin1String(".png"), p.j.value(QStringLiteral("colour")).toString());
    return out;
}

// Writes one catalogue product in three steps: take each field from the fixture or the defaults,
// overwrite those that depend on the host, the date or the group, then write them out in list
// order. The computed values must come second, or the fixture's values would replace them.
QString Store::productElement(const Product &p, const QString &host, const QDate &date,
                              bool withIngredientsAlias) const
{
    QMap<QString, QString> v;
    for (const QString &name : productFieldNames())
        v.insert(name, p.j.contains(name) ? jsonText(p.j.value(name)) : productDefaults().value(name));
    v[QStringLiteral("INVID")] = p.j.contains(QStringLiteral("INVID")) ? jsonText(p.j.value(QStringLiteral("INVID")))
                                                                      : QStringLiteral("INV-") + p.code();
    v[QStringLiteral("Item_SubCatGroupID")] = QString::number(p.group);
    // A catalogue entry is not part of an order, so its order fields are zero. lineElement()
    // starts from this element and puts the real values in.
    v[QStringLiteral("OrderQty")] = QStringLiteral("0");
    v[QStringLiteral("OrderDiscount")] = QStringLiteral("0");
    v[QStringLiteral("OrderPrice")] = QStringLiteral("0");
    v[QStringLiteral("ImagePath")] = m_imageBase.value(host) + QStringLiteral("/images/") + p.code()
            + QStringLiteral(".png");
    // A product can be moved to another order week with weekOffset: with an offset of 1, its id is
    // one above that of the date. Without the field the offset is 0.
    v[QStringLiteral("OrderWeekID")] =
            QString::number(Clock::weekId(date) + p.j.value(QStringLiteral("weekOffset")).toInt());
    v[QStringLiteral("DeliveryDate")] = dateText(date);
    v[QStringLiteral("DeliveryCutoff")] = dateText(Clock::deadline(date).date());
    QString out;
    for (const QString &name : productFieldNames()) {
        out += xo::el(name, v.value(name));
        // Product listings repeat the ingredients under a second name, directly after the first.
        // Callers that read the element back into a map pass false, since they write from their
        // own name list.
        if (withIngredientsAlias && name == QLatin1String("Ingredients"))
            out += xo::el(QStringLiteral("Item_Ingredients"), v.value(name));
    }
    return xo::wrap(QStringLiteral("Product"), out);
}

// Writes an order line in the shape of a product. A line whose code is in the catalogue starts
// from that product; promotions, and codes the catalogue does not hold, are built from the
// defaults and the line itself.
QString Store::lineElement(const Line &line, const QString &host, const QDate &date) const
{
    QMap<QString, QString> v;
    const Product *p = line.promo ? nullptr : product(line.code);
    if (p) {
        // Start from the catalogue product, then put the order's own values in.
        QXmlStreamReader r(productElement(*p, host, date, false));
        // Reading the product's XML back into a map reuses all the rules of productElement()
        // without a second copy of them. The text is appended because the reader may deliver it in
        // pieces.
        QString current;
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement)
                current = r.name().toString();
            else if (t == QXmlStreamReader::Characters)
                v[current] += r.text();
        }
    } else {
        for (const QString &name : productFieldNames())
            v.insert(name, productDefaults().value(name));
        v[QStringLiteral("Item_Code")] = line.code;
        v[QStringLiteral("INVID")] = QStringLiteral("0");
        v[QStringLiteral("Item_SubCatGroupID")] = line.promo ? QStringLiteral("7") : QStringLiteral("0");
        v[QStringLiteral("Item_SCID")] = QStringLiteral("0");
        v[QStringLiteral("WebName")] = line.name;
        v[QStringLiteral("BrandName")] = QStringLiteral("ZELTO");
        v[QStringLiteral("RegularPrice")] = xo::num(line.price);
        v[QStringLiteral("DeliveryDate")] = dateText(date);
        v[QStringLiteral("DeliveryCutoff")] = dateText(Clock::deadline(date).date());
    }
    // These come after both branches so that they replace the zeros of the catalogue element. The
    // week id is that of the delivery date alone, without the product's weekOffset.
    v[QStringLiteral("OrderQty")] = xo::num(line.qty);
    v[QStringLiteral("OrderDiscount")] = xo::num(line.discount);
    v[QStringLiteral("OrderPrice")] = xo::num(line.price);
    v[QStringLiteral("OrderWeekID")] = QString::number(Clock::weekId(date));
    QString out;
    for (const QString &name : productFieldNames())
        out += xo::el(name, v.value(name));
    return xo::wrap(QStringLiteral("Product"), out);
}

// Builds the day list and the legend that explains its colours. The customer may be null, in which
// case no day counts as ordered and just the delivery weekday is coloured.
QString Store::calendarElements(const Customer *c, const QString &deliveryDay) const
{
    const QDateTime now = Clock::now();
    const QDate sunday = Clock::sundayOf(now.date());
    // Compared with QDate::dayOfWeek() below, which counts Monday as 1 and Sunday as 7.
    const int wd = Clock::weekdayNumber(deliveryDay);
    QString days;
    // Five weeks from this week's Sunday, as the real service sends them: the first days
    // of a month may occur twice, so a day number alone does not name a date.
    for (int i = 0; i < 35; ++i) {
        const QDate d = sunday.addDays(i);
        bool hasOrder = false;
        if (c) {
            for (const Line &l : c->orders.value(dateText(d))) {
                // A day holding nothing but a promotion is not shown as ordered, so the customer
                // is still invited to place an order for it.
                if (l.qty > 0 && !l.promo && !l.code.isEmpty())
                    hasOrder = true;
            }
        }
        const bool open = Clock::deadline(d) > now;
        QString colour = QStringLiteral("WHITE");
        // An order decides the colour first, whatever the weekday: blue while it can be changed,
        // gray afterwards. Without an order, just the customer's weekday before its deadline is
        // coloured. A week id of 208 gives 208 % 4 = 0 and so GREEN, while 209 gives MAGENTA.
        // Other days stay WHITE.
        if (hasOrder)
            colour = open ? QStringLiteral("BLUE") : QStringLiteral("GRAY");
        else if (d.dayOfWeek() == wd && open)
            colour = Clock::weekId(d) % 4 == 0 ? QStringLiteral("GREEN") : QStringLiteral("MAGENTA");
        days += xo::wrap(QStringLiteral("DAYS"), xo::el(QStringLiteral("DAY"), QString::number(d.day()))
                                                        + xo::el(QStringLiteral("COLOR"), colour));
    }
    QString legend;
    // The colour names must match those assigned in the loop above. WHITE carries no meaning and
    // has no entry.
    const QList<QPair<QString, QString>> entries = {
        {QStringLiteral("BLUE"), QStringLiteral("Your order - you can still change it")},
        {QStringLiteral("MAGENTA"), QStringLiteral("Place an order for this day")},
        {QStringLiteral("GREEN"), QStringLiteral("Place an order - free delivery")},
        {QStringLiteral("GRAY"), QStringLiteral("Your order - view only")},
    };
    for (const auto &e : entries)
        legend += xo::wrap(QStringLiteral("LEGEND"),
                           xo::el(QStringLiteral("COLOR"), e.first) + xo::el(QStringLiteral("DESC"), e.second));
    return xo::wrap(QStringLiteral("CALENDAR"), days + legend);
}

// The answer to a successful login: the customer's fields followed by the calendar, so the client
// gets both in one call.
QString Store::customerDocument(const Customer &c) const
{
    QString out;
    for (const QString &name : customerFieldNames())
        out += xo::el(name, c.f.value(name));
    out += calendarElements(&c, c.f.value(QStringLiteral("DeliveryDay")));
    return xo::wrap(QStringLiteral("Customer"), out);
}

namespace {
Store::Result faultResult(const QString &code, const QString &text)
{
    Store::Result r;
    r.fault = true;
    r.faultCode = code;
    r.faultString = text;
    return r;
}
} // namespace

// Entry point for the operations. The first two arguments must equal the stored credentials,
// except for GetContactInfo, whose first argument is a location. A missing argument reads as an
// empty string, so short argument lists do not fail here. The handlers use the same positions,
// which is why their own arguments start at index 2.
Store::Result Store::call(const QString &host, const QString &op, const QStringList &a)
{
    if (op != QLatin1String("GetContactInfo") && (a.value(0) != m_produce || a.value(1) != m_grocery))
        return faultResult(QStringLiteral("soapenv:Server.userException"),
                           QStringLiteral("Access denied: the application credentials are not valid."));
    using Handler = Result (*)(Store &, const QString &host, const QStringList &a);
    // The keys must equal the operation names in the service table of soap.cpp. The table is
    // shared by all Store objects, so the handlers capture nothing and receive the store as a
    // parameter.
    static const QHash<QString, Handler> handlers {
        { QStringLiteral("GetInfoDeviceDays"), [](Store &s, const QString &h, const QStringList &x) { return s.getInfoDeviceDays(h, x); } },
        { QStringLiteral("CheckVersion"), [](Store &s, const QString &, const QStringList &x) { return s.checkVersion(x); } },
        { QStringLiteral("GetAllOrders"), [](Store &s, const QString &h, const QStringList &x) { return s.getAllOrders(h, x); } },
        { QStringLiteral("UpdateOrders"), [](Store &s, const QString &h, const QStringList &x) { return s.updateOrders(h, x); } },
        { QStringLiteral("GetCalendar"), [](Store &s, const QString &h, const QStringList &x) { return s.getCalendar(h, x); } },
        { QStringLiteral("CheckPostalCodeZip"), [](Store &s, const QString &h, const QStringList &x) { return s.checkPostalCode(h, x); } },
        { QStringLiteral("APISignup"), [](Store &s, const QString &h, const QStringList &x) { return s.apiSignup(h, x); } },
        { QStringLiteral("UpdatePay"), [](Store &s, const QString &h, const QStringList &x) { return s.updatePay(h, x); } },
        { QStringLiteral("categorygroup"), [](Store &s, const QString &, const QStringList &x) { return s.categoryGroup(x); } },
        { QStringLiteral("subcategorygroups"), [](Store &s, const QString &, const QStringList &x) { return s.subcategoryGroups(x); } },
        { QStringLiteral("subcategories"), [](Store &s, const QString &, const QStringList &x) { return s.subcategories(x); } },
        { QStringLiteral("GetProductsLtd"), [](Store &s, const QString &h, const QStringList &x) { return s.getProducts(h, x); } },
        { QStringLiteral("SearchProductsLtd"), [](Store &s, const QString &h, const QStringList &x) { return s.searchProducts(h, x); } },
        { QStringLiteral("GetStandingOrdersID"), [](Store &s, const QString &h, const QStringList &x) { return s.getStandingOrders(h, x); } },
        { QStringLiteral("UpdateStandingOrders"), [](Store &s, const QString &h, const QStringList &x) { return s.updateStandingOrders(h, x); } },
        { QStringLiteral("GetLegal"), [](Store &s, const QString &h, const QStringList &) { return s.getLegal(h); } },
        { QStringLiteral("GetAbout"), [](Store &s, const QString &h, const QStringList &) { return s.getAbout(h); } },
        { QStringLiteral("GetContactInfo"), [](Store &s, const QString &h, const QStringList &x) { return s.getContactInfo(h, x); } },
    };
    // For an unknown name the table gives a null function pointer, and the call ends in a fault.
    if (const Handler handler = handlers.value(op))
        return handler(*this, host, a);
    return faultResult(QStringLiteral("soapenv:Client"), QStringLiteral("No such operation: %1").arg(op));
}

// Login by e-mail address or customer code, both without regard to case. The password must match
// exactly and is not trimmed, and an account with an empty password cannot log in. Failure is a
// plain sentence in place of the Customer document, not a fault. The device arguments are not
// used.
Store::Result Store::getInfoDeviceDays(const QString &host, const QStringList &a)
{
    const QString name = a.value(2).trimmed();
    const QString password = a.value(3);
    for (const Customer &c : m_customers) {
        if (!hostServes(host, c.location()))
            continue;
        const bool nameMatches =
                !name.isEmpty()
                && (c.f.value(QStringLiteral("Email")).compare(name, Qt::CaseInsensitive) == 0
                    || c.f.value(QStringLiteral("CustCode")).compare(name, Qt::CaseInsensitive) == 0);
        if (nameMatches && !c.password.isEmpty() && c.password == password)
            return document(customerDocument(c));
    }
    return document(QStringLiteral("Invalid e-mail address or password."));
}

// Code 1 with no message accepts the app; code 0 comes with a request to update. The version is
// compared as text, so a higher number is refused just like a lower one. An override from
// setVersionAnswer() replaces both the code and the message.
Store::Result Store::checkVersion(const QStringList &a)
{
    int code = a.value(2).trimmed() == QLatin1String("1.1.14") ? 1 : 0;
    QString message = code == 1 ? QString()
                                : QStringLiteral("A newer version of ZELTO Mobile is available. "
                                                 "Please update the app to register.");
    if (m_versionCode >= 0) {
        code = m_versionCode;
        message = m_versionMessage;
    }
    return document(xo::wrap(QStringLiteral("Version"), xo::el(QStringLiteral("code"), QString::number(code))
                                                          + xo::el(QStringLiteral("message"), message)));
}

// Lists the lines of all orders in one flat sequence. Each line carries its own delivery date,
// which is how the client can group them. An unknown customer gets an empty list, not an error.
Store::Result Store::getAllOrders(const QString &host, const QStringList &a)
{
    const Customer *c = findCustomer(host, a.value(2), a.value(3));
    QString out;
    if (c) {
        for (auto it = c->orders.cbegin(); it != c->orders.cend(); ++it) {
            const QDate d = QDate::fromString(it.key(), QStringLiteral("yyyy-MM-dd"));
            for (const Line &l : it.value())
                out += lineElement(l, host, d);
        }
    }
    return document(xo::wrap(QStringLiteral("Orders"), out));
}

// Applies a document of quantity changes to one day's order. The changes are made on a copy that
// is stored at the very end, so a refusal at any step leaves the order untouched.
Store::Result Store::updateOrders(const QString &host, const QStringList &a)
{
    const auto doc = parseDocument(a.value(3));
    if (!doc)
        return document(orderError(QStringLiteral("The order document could not be read.")));
    const Node *header = doc->find({QStringLiteral("orderheader")});
    if (!header)
        return document(orderError(QStringLiteral("The order document has no header.")));
    Customer *c = findCustomer(host, header->childText(QStringLiteral("custcode")),
                               header->childText(QStringLiteral("custid")));
    if (!c)
        return document(orderError(QStringLiteral("Customer not found.")));
    const QDate date = parseDate(header->childText(QStringLiteral("requestedshipdate")));
    if (!date.isValid())
        return document(orderError(QStringLiteral("The requested delivery date is not valid.")));
    // A deadline equal to the present moment counts as passed. The calendar calls a day open under
    // the opposite condition, so both follow the same rule; keep them in step.
    if (Clock::deadline(date) <= Clock::now())
        return document(orderError(QStringLiteral("The order deadline for %1 has passed.").arg(dateText(date))));

    // For a date without an order this is an empty list, and the document then creates a new
    // order.
    QList<Line> lines = c->orders.value(dateText(date));
    std::vector<const Node *> stocklines;
    doc->collect(QStringLiteral("stockline"), stocklines);
    for (const Node *s : stocklines) {
        const QString code = s->childText(QStringLiteral("stockcode")).trimmed();
        bool ok = false;
        const double change = s->childText(QStringLiteral("orderqty")).trimmed().toDouble(&ok);
        // One unreadable or empty quantity refuses the whole document. This test comes before the
        // one for an empty code, so a line without a code still needs a number.
        if (!ok)
            return document(orderError(QStringLiteral("The quantity of %1 is not a number.").arg(code)));
        if (code.isEmpty())
            continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const Line &l) { return l.code == code; });
        if (it != lines.end()) {
            // The quantity is a difference, not a new total: a line of 3 with a change of -1
            // becomes 2, and a further -2 brings it to 0 and removes it. Erasing makes the
            // iterator invalid, so the loop moves on directly afterwards.
            it->qty += change;
            // A promotion applies once, however its line was edited.
            if (it->promo && it->qty > 1)
                it->qty = 1;
            if (it->qty <= 0)
                lines.erase(it);
            continue;
        }
        // Lowering a line that the order does not hold has no effect and is not an error.
        if (change <= 0)
            continue;
        const Product *p = product(code);
        if (!p) {
            // A promotion line that the order does not hold yet: the promotion is applied once.
            const QJsonObject promo = promotion(code);
            if (promo.isEmpty())
                return document(orderError(QStringLiteral("Unknown product %1.").arg(code)));
            Line l;
            l.code = promo.value(QStringLiteral("code")).toString();
            l.qty = 1;
            l.promo = true;
            l.price = promo.value(QStringLiteral("value")).toDouble();
            l.name = promo.value(QStringLiteral("name")).toString();
            lines.append(l);
            continue;
        }
        Line l;
        l.code = code;
        l.qty = change;
        // The price is fixed when the line is added, with a special price above 0 winning over the
        // regular one. Later quantity changes leave it as it is.
        const double sp = p->j.value(QStringLiteral("SpecialPrice")).toDouble();
        l.price = sp > 0 ? sp : p->j.value(QStringLiteral("RegularPrice")).toDouble();
        lines.append(l);
    }
    // A code may also come in its own element. It adds a promotion line unless the order already
    // has one with that code. An invalid code refuses the document along with its quantity
    // changes, as nothing has been stored yet.
    const QString promo = doc->value({QStringLiteral("GC_PromoCode")});
    if (!promo.isEmpty()) {
        const QJsonObject p = promotion(promo);
        if (p.isEmpty())
            return document(orderError(QStringLiteral("The promotion code %1 is not valid.").arg(promo)));
        const QString code = p.value(QStringLiteral("code")).toString();
        const bool present = std::any_of(lines.cbegin(), lines.cend(), [&](const Line &l) { return l.code == code; });
        if (!present) {
            Line l;
            l.code = code;
            l.qty = 1;
            l.promo = true;
            l.price = p.value(QStringLiteral("value")).toDouble();
            l.name = p.value(QStringLiteral("name")).toString();
            lines.append(l);
        }
    }
    // An order left without lines is removed, so an emptied day does not remain as an empty entry.
    if (lines.isEmpty())
        c->orders.remove(dateText(date));
    else
        c->orders.insert(dateText(date), lines);
    return document(xo::el(QStringLiteral("OK"), QStringLiteral("OK")));
}

// Looks the customer up by id alone. The weekday in the request wins; when it is blank, the
// customer's own delivery day is used. Without a known customer the calendar still comes back, but
// with no orders marked.
Store::Result Store::getCalendar(const QString &host, const QStringList &a)
{
    const Customer *c = findCustomer(host, QString(), a.value(2));
    const QString day = a.value(4).trimmed().isEmpty() && c ? c->f.value(QStringLiteral("DeliveryDay")) : a.value(4);
    return document(xo::wrap(QStringLiteral("Calendar"), calendarElements(c, day)));
}

// Answers which location delivers to a postal code. Location 0 means none, and then the delivery
// day and the list of sources stay empty.
Store::Result Store::checkPostalCode(const QString &host, const QStringList &a)
{
    const QString code = normalizePostal(a.value(2));
    int lid = 0;
    if (!code.isEmpty()) {
        for (const QJsonValue &v : m_fixture.value(QStringLiteral("postalCodes")).toArray()) {
            const QJsonObject o = v.toObject();
            // The first fitting prefix in fixture order wins, so a longer prefix such as V6B has
            // to be listed ahead of a shorter one such as V6. Prefixes of areas this host does not
            // serve are passed over.
            if (code.startsWith(normalizePostal(o.value(QStringLiteral("prefix")).toString()))
                && hostServes(host, o.value(QStringLiteral("location")).toInt())) {
                lid = o.value(QStringLiteral("location")).toInt();
                break;
            }
        }
    }
    QString sources;
    QString day;
    if (lid != 0) {
        day = location(lid).value(QStringLiteral("deliveryDay")).toString();
        for (const QJsonValue &v : m_fixture.value(QStringLiteral("sources")).toArray()) {
            const QJsonObject o = v.toObject();
            sources += xo::wrap(QStringLiteral("Source"),
                                xo::el(QStringLiteral("ADID"), jsonText(o.value(QStringLiteral("ADID"))))
                                        + xo::el(QStringLiteral("Description"),
                                                 o.value(QStringLiteral("Description")).toString()));
        }
    }
    return document(xo::wrap(QStringLiteral("PostalCodeZip"),
                             xo::el(QStringLiteral("LID"), QString::number(lid))
                                     + xo::el(QStringLiteral("DeliveryDay"), day)
                                     + xo::wrap(QStringLiteral("WhereDidYouHeardAboutUs"), sources)));
}

// Handles two tasks by mode: "Quick", in exactly this spelling, creates an account, and "Full" in
// any case changes an existing one. Both check all their input before changing anything and return
// the complete list of messages.
Store::Result Store::apiSignup(const QString &host, const QStringList &a)
{
    const auto doc = parseDocument(a.value(2));
    const QString mode = a.value(3).trimmed();
    if (!doc)
        return document(errorMessages({QStringLiteral("The customer document could not be read.")}));
    const QString email = doc->value({QStringLiteral("email"), QStringLiteral("EmailAddress")});
    // Checks the customers of all hosts, without regard to case. The argument is the customer to
    // leave out, so that an account may keep its own address; null leaves nobody out.
    auto emailTaken = [&](const Customer *self) {
        return std::any_of(m_customers.cbegin(), m_customers.cend(), [&](const Customer &c) {
            return &c != self && c.f.value(QStringLiteral("Email")).compare(email, Qt::CaseInsensitive) == 0;
        });
    };

    if (mode == QLatin1String("Quick")) {
        QStringList msgs;
        const QString first = doc->value({QStringLiteral("FirstName")});
        const QString last = doc->value({QStringLiteral("LastName")});
        // Uses the raw text, because value() would trim spaces that belong to the password. The
        // test guards against a missing element.
        const QString password = doc->find({QStringLiteral("Password"), QStringLiteral("CustPass")})
                ? doc->find({QStringLiteral("Password"), QStringLiteral("CustPass")})->text
                : QString();
        const QString postal = doc->value({QStringLiteral("PostalCode"), QStringLiteral("postalcodeZip"),
                                           QStringLiteral("PostalCodeZip"), QStringLiteral("Postal")});
        const QString promo = doc->value({QStringLiteral("GC_PromoCode"), QStringLiteral("PromoCode")});
        if (first.isEmpty())
            msgs << QStringLiteral("Please enter a First Name.");
        if (last.isEmpty())
            msgs << QStringLiteral("Please enter a Last Name.");
        if (email.isEmpty() || !email.contains(QLatin1Char('@')))
            msgs << QStringLiteral("Please enter an Email.");
        else if (emailTaken(nullptr))
            msgs << QStringLiteral("An account with this e-mail address already exists.");
        if (password.size() < 6)
            msgs << QStringLiteral("Please enter a Password of at least 6 characters.");
        // The postal code decides the area; a location in the document must agree with this host.
        int lid = 0;
        const QString norm = normalizePostal(postal);
        for (const QJsonValue &v : m_fixture.value(QStringLiteral("postalCodes")).toArray()) {
            const QJsonObject o = v.toObject();
            if (!norm.isEmpty() && norm.startsWith(normalizePostal(o.value(QStringLiteral("prefix")).toString()))
                && hostServes(host, o.value(QStringLiteral("location")).toInt())) {
                lid = o.value(QStringLiteral("location")).toInt();
                break;
            }
        }
        if (lid == 0)
            msgs << QStringLiteral("Sorry, ZELTO does not deliver to this region.");
        // Stays empty when no code was sent, and that is what decides further down whether a
        // promotion order is created.
        QJsonObject promoObj;
        if (!promo.isEmpty()) {
            promoObj = promotion(promo);
            if (promoObj.isEmpty())
                msgs << QStringLiteral("The promotion code %1 is not valid.").arg(promo);
        }
        // No customer number has been taken yet, so a refused sign-up uses none up.
        if (!msgs.isEmpty())
            return document(errorMessages(msgs));

        Customer c;
        // The number also forms the customer code and the SID: 121 gives ZQ121 and 700000 + 121 =
        // 700121.
        const int id = m_nextCustId++;
        const QString day = location(lid).value(QStringLiteral("deliveryDay")).toString();
        // Creates all the fields as empty first, so a new account has the same keys as one loaded
        // from the fixture.
        for (const QString &name : customerFieldNames())
            c.f.insert(name, QString());
        c.f[QStringLiteral("Location")] = QString::number(lid);
        c.f[QStringLiteral("CustID")] = QString::number(id);
        c.f[QStringLiteral("CustCode")] = QStringLiteral("ZQ%1").arg(id);
        c.f[QStringLiteral("Email")] = email;
        c.f[QStringLiteral("SID")] = QString::number(700000 + id);
        c.f[QStringLiteral("CustType")] = QStringLiteral("R");
        c.f[QStringLiteral("CustPriceLevel")] = QStringLiteral("1");
        c.f[QStringLiteral("MasterDeliveryDay")] = day;
        c.f[QStringLiteral("DeliveryDay")] = day;
        c.f[QStringLiteral("DefaultDeliveryDay")] = day;
        c.f[QStringLiteral("ZeltoExpressAvail")] = QStringLiteral("0");
        c.f[QStringLiteral("FirstName")] = first;
        c.f[QStringLiteral("LastName")] = last;
        // Marks an account that has no delivery address yet. The "Full" mode refuses this text as
        // an address, so the customer has to enter a real one.
        c.f[QStringLiteral("Address")] = QStringLiteral("QuickSignUp");
        c.f[QStringLiteral("PostalCode")] = postal;
        c.f[QStringLiteral("PayOption")] = QStringLiteral("0");
        c.f[QStringLiteral("CC_Month")] = QStringLiteral("0");
        c.f[QStringLiteral("CC_Year")] = QStringLiteral("0");
        // Stays 1 until updatePay() accepts a card and sets it to 0.
        c.f[QStringLiteral("UpdatePaymentInfo")] = QStringLiteral("1");
        c.password = password;
        QString extra = xo::el(QStringLiteral("MinOrderAmount"), QStringLiteral("0"))
                + xo::el(QStringLiteral("PromoValue"), QStringLiteral("0"))
                + xo::el(QStringLiteral("PromoCode"), QString());
        if (!promoObj.isEmpty()) {
            const QString code = promoObj.value(QStringLiteral("code")).toString();
            c.f[QStringLiteral("PromoCode")] = code;
            // The promotion is stored at once as a one-line order for the next order date.
            // calendarElements() ignores promotion lines, so that day is still offered for
            // ordering.
            const QDate next = Clock::nextOrderDate(day, Clock::now());
            Line l;
            l.code = code;
            l.qty = 1;
            l.promo = true;
            l.price = promoObj.value(QStringLiteral("value")).toDouble();
            l.name = promoObj.value(QStringLiteral("name")).toString();
            c.orders.insert(dateText(next), {l});
            // Replaces the zero values prepared above and adds the promotion as a Product element,
            // the same shape that order lists use.
            extra = xo::el(QStringLiteral("MinOrderAmount"), xo::num(promoObj.value(QStringLiteral("minOrderAmount")).toDouble()))
                    + xo::el(QStringLiteral("PromoValue"), xo::num(l.price))
                    + xo::el(QStringLiteral("PromoCode"), code) + lineElement(l, host, next);
        }
        // Added after everything else has succeeded. Appending may move the list's contents, so a
        // customer pointer found earlier would no longer be valid.
        m_customers.append(c);
        return document(xo::wrap(QStringLiteral("Success"),
                                 xo::wrap(QStringLiteral("OK"), xo::el(QStringLiteral("CustCode"), c.f.value(QStringLiteral("CustCode")))
                                                                       + xo::el(QStringLiteral("CustID"), QString::number(id)))
                                         + extra));
    }

    if (mode.compare(QLatin1String("Full"), Qt::CaseInsensitive) != 0)
        return document(errorMessages({QStringLiteral("Unknown sign-up mode %1.").arg(mode)}));

    // "FULL" (delivery details) and "Full" (edit document) change an existing customer.
    Customer *c = findCustomer(host, doc->value({QStringLiteral("custcode")}), doc->value({QStringLiteral("custid")}));
    if (!c)
        return document(errorMessages({QStringLiteral("Customer not found.")}));
    QStringList msgs;
    // An element that is absent means "leave this field alone", while one that is present but
    // empty is a value to check or to store. The checks below therefore ask for presence first.
    auto present = [&](const char *n) { return doc->has({QLatin1String(n)}); };
    auto val = [&](const char *n) { return doc->value({QLatin1String(n)}); };
    if (present("email")) {
        if (email.isEmpty() || !email.contains(QLatin1Char('@')))
            msgs << QStringLiteral("Please enter an Email.");
        else if (emailTaken(c))
            msgs << QStringLiteral("This e-mail address is already used by another account.");
    }
    // An empty password means no change. Without a confirmation element the password stands in for
    // it, so the comparison passes. A confirmation sent without a password counts as a mismatch.
    const QString pass = doc->find({QStringLiteral("CustPass")}) ? doc->find({QStringLiteral("CustPass")})->text : QString();
    const QString pass2 = doc->find({QStringLiteral("CustPass2")}) ? doc->find({QStringLiteral("CustPass2")})->text : pass;
    if (!pass.isEmpty() && pass.size() < 6)
        msgs << QStringLiteral("Please enter a Password of at least 6 characters.");
    if (pass != pass2)
        msgs << QStringLiteral("Please enter the same password for confirmation.");
    if (present("HomeAddress") && (val("HomeAddress").isEmpty() || val("HomeAddress") == QLatin1String("QuickSignUp")))
        msgs << QStringLiteral("Please enter a delivery address.");
    if (present("HomeCity") && val("HomeCity").isEmpty())
        msgs << QStringLiteral("Please enter a city.");
    // One of the two phone numbers is enough. The check applies just when both elements were sent.
    if (present("PhoneEve") && present("PhoneDay") && val("PhoneEve").isEmpty() && val("PhoneDay").isEmpty())
        msgs << QStringLiteral("Please enter a phone number.");
    if (present("FirstName") && val("FirstName").isEmpty())
        msgs << QStringLiteral("Please enter a First Name.");
    if (present("LastName") && val("LastName").isEmpty())
        msgs << QStringLiteral("Please enter a Last Name.");
    // All checks end here. The customer is changed from this point on, so a new check belongs
    // above it.
    if (!msgs.isEmpty())
        return document(errorMessages(msgs));

    // Copies an element into the customer field, whose name often differs, such as HomeUnit into
    // Unit_. A sent but empty element clears the field; an absent one changes nothing.
    auto set = [&](const char *element, const char *field) {
        if (present(element))
            c->f[QLatin1String(field)] = val(element);
    };
    set("FirstName", "FirstName");
    set("LastName", "LastName");
    set("email", "Email");
    set("PhoneEve", "HomePhone");
    set("PhoneDay", "WorkPhone");
    set("PhoneExtDay", "WorkPhoneExt");
    set("HomeUnit", "Unit_");
    set("HomeAddress", "Address");
    set("HomeCity", "City");
    set("DelivInstruction", "DeliveryInstructions");
    // Unlike the fields above, an empty postal code does not overwrite the stored one.
    if (present("HomePostalcodeZip") && !val("HomePostalcodeZip").isEmpty())
        c->f[QStringLiteral("PostalCode")] = val("HomePostalcodeZip");
    if (present("HomeProvince"))
        c->province = val("HomeProvince");
    if (!pass.isEmpty())
        c->password = pass;
    return document(xo::wrap(QStringLiteral("Success"),
                             xo::wrap(QStringLiteral("OK"), xo::el(QStringLiteral("CustCode"), c->f.value(QStringLiteral("CustCode")))
                                                                   + xo::el(QStringLiteral("CustID"), c->f.value(QStringLiteral("CustID"))))));
}

// Checks a card and stores its last digits and expiry. The reply is plain text: "OK", or a
// sentence that says what is wrong. The customer is not touched until the number and the expiry
// date have both passed.
Store::Result Store::updatePay(const QString &host, const QStringList &a)
{
    const auto doc = parseDocument(a.value(3));
    if (!doc)
        return document(QStringLiteral("The card details could not be read."));
    Customer *c = findCustomer(host, doc->value({QStringLiteral("custcode")}), doc->value({QStringLiteral("custid")}));
    if (!c)
        return document(QStringLiteral("Customer not found."));
    QString digits;
    // Spaces and hyphens between the digits are allowed and dropped; another character refuses the
    // number.
    for (const QChar ch : doc->value({QStringLiteral("CC_Number")})) {
        if (ch.isDigit())
            digits += ch;
        else if (ch != u' ' && ch != u'-')
            return document(QStringLiteral("The credit card number is not valid."));
    }
    // The length is tested before the checksum, because luhnValid() would accept an empty string.
    if (digits.size() < 13 || digits.size() > 19 || !luhnValid(digits))
        return document(QStringLiteral("The credit card number is not valid."));
    bool okM = false;
    bool okY = false;
    const int month = doc->value({QStringLiteral("CC_Month")}).toInt(&okM);
    const int year = doc->value({QStringLiteral("CC_Year")}).toInt(&okY);
    if (!okM || month < 1 || month > 12 || !okY || year < 0)
        return document(QStringLiteral("The expiry date is not valid."));
    // Two-digit years belong to the 2000s: 28 becomes 2028, and 2028 stays as it is.
    const int fullYear = year < 100 ? 2000 + year : year;
    // A card is good through the last day of its month. For month 2 of 2028 this goes from 1
    // February to 1 March and back a day, to 29 February.
    const QDate lastDay = QDate(fullYear, month, 1).addMonths(1).addDays(-1);
    if (!lastDay.isValid() || lastDay < Clock::now().date())
        return document(QStringLiteral("The credit card has expired."));
    // Only the last four digits and the expiry are kept.
    c->f[QStringLiteral("CC4")] = digits.right(4);
    c->f[QStringLiteral("CC_Month")] = QString::number(month);
    // The year is stored as it was sent, so 28 stays 28 and is not widened to four digits.
    c->f[QStringLiteral("CC_Year")] = QString::number(year);
    const QString preferred = doc->value({QStringLiteral("PreferredPayment")});
    if (!preferred.isEmpty())
        c->f[QStringLiteral("PayOption")] = preferred;
    c->f[QStringLiteral("UpdatePaymentInfo")] = QStringLiteral("0");
    return document(QStringLiteral("OK"));
}

// Lists the top level of the catalogue tree. The ids it returns are what subcategoryGroups()
// takes, whose group ids in turn are what subcategories() takes.
Store::Result Store::categoryGroup(const QStringList &)
{
    QString out;
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject o = v.toObject();
        out += xo::wrap(QStringLiteral("CatGroup"),
                        xo::el(QStringLiteral("CatGroupID"), jsonText(o.value(QStringLiteral("id"))))
                                + xo::el(QStringLiteral("CatGroupDesc"), o.value(QStringLiteral("desc")).toString())
                                + xo::el(QStringLiteral("DescSort"), jsonText(o.value(QStringLiteral("sort")))));
    }
    return document(xo::wrap(QStringLiteral("CatGroups"), out));
}

// Compares ids as text, so they may be numbers in the fixture. An unknown category gives an empty
// list. Mind the nesting: the outer SubCatGroup element holds one inner SubCatGroup per group.
Store::Result Store::subcategoryGroups(const QStringList &a)
{
    QString inner;
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject o = v.toObject();
        if (jsonText(o.value(QStringLiteral("id"))) != a.value(2).trimmed())
            continue;
        for (const QJsonValue &g : o.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject go = g.toObject();
            inner += xo::wrap(QStringLiteral("SubCatGroup"),
                              xo::el(QStringLiteral("SubCatGroupID"), jsonText(go.value(QStringLiteral("id"))))
                                      + xo::el(QStringLiteral("CatGroupDesc"), go.value(QStringLiteral("desc")).toString())
                                      + xo::el(QStringLiteral("DescSort"), jsonText(go.value(QStringLiteral("sort")))));
        }
    }
    return document(xo::wrap(QStringLiteral("SubCatGroups"), xo::wrap(QStringLiteral("SubCatGroup"), inner)));
}

// The group id is argument 3, because a location, which is not used here, comes before it. Groups
// are searched across all categories.
Store::Result Store::subcategories(const QStringList &a)
{
    QString inner;
    for (const QJsonValue &v : m_fixture.value(QStringLiteral("categories")).toArray()) {
        for (const QJsonValue &g : v.toObject().value(QStringLiteral("groups")).toArray()) {
            const QJsonObject go = g.toObject();
            if (jsonText(go.value(QStringLiteral("id"))) != a.value(3).trimmed())
                continue;
            for (const QJsonValue &s : go.value(QStringLiteral("subcategories")).toArray()) {
                const QJsonObject so = s.toObject();
                inner += xo::wrap(QStringLiteral("SubCategory"),
                                  xo::el(QStringLiteral("SCID"), jsonText(so.value(QStringLiteral("id"))))
                                          + xo::el(QStringLiteral("SubCategoriesDesc"), so.value(QStringLiteral("desc")).toString())
                                          + xo::el(QStringLiteral("DescSort"), jsonText(so.value(QStringLiteral("sort")))));
            }
        }
    }
    return document(xo::wrap(QStringLiteral("SubCategoriesList"), xo::wrap(QStringLiteral("SubCategories"), inner)));
}

// Filters the catalogue by subcategory and selector, then returns one page of the matches.
// Subcategory 999 turns the first filter off.
Store::Result Store::getProducts(const QString &host, const QStringList &a)
{
    const QString scid = a.value(3).trimmed();
    // An empty or unreadable date means today; it affects the week id and the delivery fields of
    // each product.
    QDate date = parseDate(a.value(4));
    if (!date.isValid())
        date = Clock::now().date();
    const QString selector = a.value(5).trimmed();
    // Rows count from 1, and a blank, zero or unreadable start means 1. A blank row limit means
    // 200, while an unreadable one becomes 0 and returns nothing.
    const int first = std::max(1, a.value(6).trimmed().toInt());
    const int count = a.value(7).trimmed().isEmpty() ? 200 : std::max(0, a.value(7).trimmed().toInt());
    QString out;
    int row = 0;
    for (const Product &p : m_products) {
        if (scid != QLatin1String("999") && jsonText(p.j.value(QStringLiteral("Item_SCID"))) != scid)
            continue;
        // The selector has three forms: "SP" keeps products whose special price is above 0 and
        // below the regular one, "All" keeps everything, and other text must equal a product code
        // exactly.
        if (selector.compare(QLatin1String("SP"), Qt::CaseInsensitive) == 0) {
            const double sp = p.j.value(QStringLiteral("SpecialPrice")).toDouble();
            if (!(sp > 0 && sp < p.j.value(QStringLiteral("RegularPrice")).toDouble()))
                continue;
        } else if (selector.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0 && p.code() != selector) {
            continue;
        }
        // Counts matching products alone, so pages follow on from each other. With start 11 and
        // limit 10, rows 11 to 20 are returned, as 21 is no longer below 11 + 10.
        ++row;
        if (row < first || row >= first + count)
            continue;
        out += productElement(p, host, date, true);
    }
    return document(xo::wrap(QStringLiteral("Products"), out));
}

// Works like getProducts() but selects by words. There is no subcategory argument or selector, so
// the date, the text and the paging values sit at other positions.
Store::Result Store::searchProducts(const QString &host, const QStringList &a)
{
    QDate date = parseDate(a.value(3));
    if (!date.isValid())
        date = Clock::now().date();
    // Each word must occur somewhere in the code, name or brand, in any order and also inside a
    // word: "app org" finds "Organic Apple".
    const QStringList terms = foldForSearch(a.value(4)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int first = std::max(1, a.value(5).trimmed().toInt());
    const int count = a.value(6).trimmed().isEmpty() ? 200 : std::max(0, a.value(6).trimmed().toInt());
    QString out;
    int row = 0;
    for (const Product &p : m_products) {
        const QString hay = foldForSearch(p.code() + QLatin1Char(' ') + p.j.value(QStringLiteral("WebName")).toString()
                                          + QLatin1Char(' ') + p.j.value(QStringLiteral("BrandName")).toString());
        // A search without words returns nothing. Without this test the check below would accept
        // each product, because all_of is true for an empty list.
        if (terms.isEmpty())
            continue;
        if (!std::all_of(terms.cbegin(), terms.cend(), [&](const QString &t) { return hay.contains(t); }))
            continue;
        ++row;
        if (row < first || row >= first + count)
            continue;
        out += productElement(p, host, date, true);
    }
    return document(xo::wrap(QStringLiteral("Products"), out));
}

// Returns the customer's standing products in their stored sequence, each with its four weekly
// quantities. An unknown customer gets an empty list.
Store::Result Store::getStandingOrders(const QString &host, const QStringList &a)
{
    const Customer *c = findCustomer(host, a.value(2), a.value(3));
    QString out;
    if (c) {
        const QString week = a.value(4).trimmed();
        const QDate next = Clock::nextOrderDate(c->f.value(QStringLiteral("DeliveryDay")), Clock::now());
        for (const QString &code : c->standingOrder) {
            const Product *p = product(code);
            // A code that the catalogue does not hold is left out of the answer but stays in the
            // customer's data.
            if (!p)
                continue;
            QMap<QString, QString> v;
            // Reads the product's XML back into a map, as lineElement() does, so that the week
            // fields can be added and the element written in the standing order's own sequence.
            QXmlStreamReader r(productElement(*p, host, next, false));
            QString current;
            while (!r.atEnd()) {
                const auto t = r.readNext();
                if (t == QXmlStreamReader::StartElement)
                    current = r.name().toString();
                else if (t == QXmlStreamReader::Characters)
                    v[current] += r.text();
            }
            const QList<int> weeks = c->standing.value(code);
            for (int i = 0; i < 4; ++i)
                v[QStringLiteral("Week%1").arg(i + 1)] = QString::number(weeks.value(i));
            // A week id in the request is repeated in each line; otherwise the id worked out by
            // productElement() stays.
            if (!week.isEmpty())
                v[QStringLiteral("OrderWeekID")] = week;
            QString item;
            for (const QString &name : standingFieldNames())
                item += xo::el(name, v.value(name));
            out += xo::wrap(QStringLiteral("Product"), item);
        }
    }
    return document(xo::wrap(QStringLiteral("StandingOrders"), out));
}

// Applies changes to the four weekly quantities. Here the replies are plain text, "OK" or a
// sentence, unlike the XML errors of updateOrders().
Store::Result Store::updateStandingOrders(const QString &host, const QStringList &a)
{
    const auto doc = parseDocument(a.value(3));
    if (!doc)
        return document(QStringLiteral("The standing order document could not be read."));
    const Node *header = doc->find({QStringLiteral("orderheader")});
    Customer *c = header ? findCustomer(host, header->childText(QStringLiteral("custcode")),
                                        header->childText(QStringLiteral("custid")))
                         : nullptr;
    if (!c)
        return document(QStringLiteral("Customer not found."));
    std::vector<const Node *> stocklines;
    doc->collect(QStringLiteral("stockline"), stocklines);
    // Check every line first so that a refused document changes nothing.
    for (const Node *s : stocklines) {
        const QString code = s->childText(QStringLiteral("stockcode")).trimmed();
        // A code the customer already holds is accepted even if the catalogue does not have it, so
        // such an entry can still be lowered.
        if (!c->standing.contains(code) && !product(code))
            return document(QStringLiteral("Unknown product %1.").arg(code));
    }
    for (const Node *s : stocklines) {
        const QString code = s->childText(QStringLiteral("stockcode")).trimmed();
        // The quantities are differences and stop at 0: 2 with a change of -3 becomes 0, not -1. A
        // missing or unreadable week counts as no change. A product new to the customer starts
        // from four zeros.
        QList<int> weeks = c->standing.value(code, {0, 0, 0, 0});
        for (int i = 0; i < 4; ++i)
            weeks[i] = std::max(0, weeks[i] + s->childText(QStringLiteral("Week%1").arg(i + 1)).trimmed().toInt());
        // Has to come before the insert, after which the code would look known and would not be
        // added to the list. An entry lowered to four zeros remains listed.
        if (!c->standing.contains(code))
            c->standingOrder.append(code);
        c->standing.insert(code, weeks);
    }
    return document(QStringLiteral("OK"));
}

// Returns the host's text as it is, without an XML element around it, unlike getAbout().
Store::Result Store::getLegal(const QString &host)
{
    return document(hostText(host, "legal"));
}

Store::Result Store::getAbout(const QString &host)
{
    return document(xo::wrap(QStringLiteral("About"), xo::el(QStringLiteral("AboutZelto"), hostText(host, "about"))));
}

// The location is argument 0, as this operation takes no credentials. A location this host does
// not serve, or an unreadable one, is replaced by the host's first location.
Store::Result Store::getContactInfo(const QString &host, const QStringList &a)
{
    int loc = a.value(0).trimmed().toInt();
    if (!hostServes(host, loc))
        loc = m_fixture.value(QStringLiteral("hosts")).toObject().value(host).toObject()
                      .value(QStringLiteral("locations")).toArray().first().toInt();
    const QJsonObject contact = location(loc).value(QStringLiteral("contact")).toObject();
    QString out;
    // The same names serve as fixture keys and as element names, so their mixed spelling has to
    // stay as it is on both sides.
    for (const char *n : {"Address", "City", "province", "postal_code", "phone", "Fax", "email"})
        out += xo::el(QLatin1String(n), contact.value(QLatin1String(n)).toString());
    return document(xo::wrap(QStringLiteral("Contact"), out));
}

QString Store::forgotPasswordPage() const
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ZELTO - Forgot password</title></head>"
                          "<body><h1>Forgot your password?</h1><form method=\"get\"><p>Enter the e-mail address of "
                          "your account and we will send you a link to choose a new password.</p>"
                          "<input type=\"email\" name=\"email\"> <button type=\"submit\">Send</button></form></body></html>");
}

// Writes one text line per order line: customer code, date, product code and quantity, separated
// by spaces. An empty product code becomes "-" so that the line keeps four columns. The number
// format prints 2 as "2" and 1.5 as "1.5".
QByteArray Store::ordersText() const
{
    QByteArray out;
    for (const Customer &c : m_customers) {
        for (auto it = c.orders.cbegin(); it != c.orders.cend(); ++it) {
            for (const Line &l : it.value()) {
                out += (c.f.value(QStringLiteral("CustCode")) + QLatin1Char(' ') + it.key() + QLatin1Char(' ')
                        + (l.code.isEmpty() ? QStringLiteral("-") : l.code) + QLatin1Char(' ')
                        + QString::number(l.qty, 'g', 15))
                           .toUtf8()
                    + '\n';
            }
        }
    }
    return out;
}

// Gives the present customers, orders and standing orders as JSON, together with the time the
// store goes by. Passwords and line discounts are not included. Quantities and prices stay
// numbers, while the customer fields are text.
QJsonObject Store::stateJson() const
{
    QJsonArray customers;
    for (const Customer &c : m_customers) {
        QJsonObject o;
        for (auto it = c.f.cbegin(); it != c.f.cend(); ++it)
            o.insert(it.key(), it.value());
        o.insert(QStringLiteral("Province"), c.province);
        QJsonObject orders;
        for (auto it = c.orders.cbegin(); it != c.orders.cend(); ++it) {
            QJsonArray lines;
            for (const Line &l : it.value()) {
                lines.append(QJsonObject{{QStringLiteral("Item_Code"), l.code},
                                         {QStringLiteral("OrderQty"), l.qty},
                                         {QStringLiteral("OrderPrice"), l.price},
                                         {QStringLiteral("promo"), l.promo},
                                         {QStringLiteral("name"), l.name}});
            }
            orders.insert(it.key(), lines);
        }
        o.insert(QStringLiteral("orders"), orders);
        QJsonObject standing;
        for (const QString &code : c.standingOrder) {
            QJsonArray weeks;
            for (int w : c.standing.value(code))
                weeks.append(w);
            standing.insert(code, weeks);
        }
        o.insert(QStringLiteral("standing"), standing);
        customers.append(o);
    }
    return QJsonObject{{QStringLiteral("now"), Clock::now().toString(Qt::ISODate)},
                       {QStringLiteral("customers"), customers}};
}
