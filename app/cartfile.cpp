// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "cartfile.h"

#include "platform/privatestorage.h"
#include "services/resultdocument.h"
#include "services/utils.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <functional>

namespace {
// One child element of a product as document() writes it: the element's name and how its text is
// taken from a record. The order of the table below is the order in the file.
struct Field
{
    // Points at a string literal, so the table never owns or frees it.
    const char *name;
    // Gives the raw value; document() passes it through Records::xmlText() before writing.
    std::function<QString(const Product &)> text;
};

// The member's own name becomes the element name, so renaming a member of Product also renames the
// element and files already stored no longer match.
#define TEXT(f) Field{ #f, [](const Product &p) { return p.f; } }
#define NUMBER(f) Field{ #f, [](const Product &p) { return Records::numberText(p.f); } }

// The 54 children of a product, in file order. Qty holds the unsent change;
// Item_ContractNeeded is not written; ListImageURL follows ImagePath.
const Field ProductFields[] = {
    TEXT(Item_Code), TEXT(INVID), NUMBER(Item_SubCatGroupID), TEXT(Item_SCID), TEXT(WebName), TEXT(BrandName),
    TEXT(VendorCode), NUMBER(OrderQty), NUMBER(OrderDiscount), NUMBER(OrderPrice), TEXT(Quantity),
    Field{ "Qty", [](const Product &p) { return Records::numberText(Records::quantityChange(p)); } },
    NUMBER(RegularPrice), NUMBER(SpecialPrice), TEXT(GST_Code), NUMBER(GST_Rate), TEXT(PST_Code), NUMBER(PST_Rate),
    TEXT(BottleDeposit), NUMBER(BottleDepositAmt), TEXT(PPTID), TEXT(PPTID_Image), TEXT(PPTID_Desc),
    NUMBER(Item_LimitPerOrder), NUMBER(Item_LimitedQty), TEXT(ProduceID), TEXT(Item_ProduceTypeID), TEXT(Item_New),
    TEXT(Item_Local), TEXT(Item_Organic), TEXT(Item_Vegan), TEXT(Item_WheatFree), TEXT(Item_FairTrade),
    TEXT(Item_GMOFree), TEXT(Item_YeastFree), TEXT(Item_Glutenfree), TEXT(Item_Frozen), TEXT(Item_InStock),
    TEXT(Item_CaseSize), TEXT(Item_NoQtyUpdate), TEXT(ShowCase), NUMBER(RegularCasePrice), NUMBER(SpecialCasePrice),
    TEXT(BuyingCase), TEXT(SavingCase), TEXT(ImagePath), TEXT(ListImageURL), NUMBER(OrderWeekID), TEXT(TW_NW),
    TEXT(Description), TEXT(Ingredients), NUMBER(Item_HideFromWeb), TEXT(DeliveryDate), TEXT(DeliveryCutoff),
};
// Stops the build when an entry is added or lost by accident; a deliberate change to the format
// has to change this number too.
static_assert(std::size(ProductFields) == 54);

#undef TEXT
#undef NUMBER

// Offset from UTC as sign, two-digit hours and two-digit minutes: -28800 gives 480 minutes and so
// "-0800", 19800 gives 330 and so "+0530". Seconds beyond a whole minute are cut off.
QString offsetText(int seconds)
{
    // The sign is taken first because the division works on the absolute value; otherwise a
    // negative offset would put a minus into both number fields.
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int minutes = qAbs(seconds) / 60;
    return QStringLiteral("%1%2%3").arg(sign).arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace

QString CartFile::dateText(const QDateTime &moment)
{
    // An invalid moment becomes empty text, which parseDateText() reads back as invalid.
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    const QLocale c = QLocale::c();
    const QDate d = local.date();
    const QTime t = local.time();
    // The day is written without padding, which is why the parser accepts one or two digits for
    // it, while time, offset and year have fixed widths.
    return QStringLiteral("%1 %2 %3 %4 GMT%5 %6")
        .arg(c.dayName(d.dayOfWeek(), QLocale::ShortFormat), c.monthName(d.month(), QLocale::ShortFormat))
        .arg(d.day())
        .arg(t.toString(QStringLiteral("HH:mm:ss")), offsetText(local.offsetFromUtc()))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QDateTime CartFile::parseDateText(const QString &text)
{
    // Anchored at both ends, so extra text makes the match fail. The weekday only has to be three
    // letters; it is not checked against the date.
    static const QRegularExpression form(QStringLiteral(
        "^([A-Za-z]{3}) ([A-Za-z]{3}) (\\d{1,2}) (\\d{2}):(\\d{2}):(\\d{2}) GMT([+-])(\\d{2})(\\d{2}) (\\d{4})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QLocale c = QLocale::c();
    // Stays 0 for an unknown month name, which makes the QDate below invalid and so rejects the
    // text.
    int month = 0;
    for (int i = 1; i <= 12; ++i) {
        if (m.captured(2).compare(c.monthName(i, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            month = i;
    }
    const QDate date(m.captured(10).toInt(), month, m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    const int offsetMinutes = m.captured(8).toInt() * 60 + m.captured(9).toInt();
    // QTime and QDate check their own ranges, but the offset needs its own test: "+0560" fails on
    // the minutes, "+1801" on the limit of 18 hours.
    if (!date.isValid() || !time.isValid() || m.captured(9).toInt() > 59 || offsetMinutes > 18 * 60)
        return {};
    // Back to signed seconds: "-0800" gives 8 * 60 + 0 = 480 minutes, then -28800.
    const int offset = (m.captured(7) == u"-" ? -1 : 1) * offsetMinutes * 60;
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
}

std::optional<QByteArray> CartFile::document(const QList<FileLine> &lines, const QDateTime &writtenAt,
                                             const QDateTime &deliveryDate, const QDateTime &deadline,
                                             const QString &customer, const QString &origin)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    int written = 0;
    w.writeStartElement(QStringLiteral("shoppingcart"));
    w.writeStartElement(QStringLiteral("products"));
    for (const FileLine &fl : lines) {
        // Rounded before the test for 0, so a remainder that rounds away writes no product.
        const double change = Records::roundQuantity(fl.change);
        if (!fl.line || change == 0)
            continue;
        // The file's OrderQty is the quantity the change was made on, its Qty the change.
        Product p = *fl.line;
        // Works on a copy, so the cart's own record keeps its quantities. Qty is set to the total
        // because the table writes the difference: held 2 and change 3 give OrderQty 2 and Qty 5
        // here, and 3 in the file's Qty element.
        p.OrderQty = fl.held;
        p.Qty = Records::roundQuantity(fl.held + change);
        w.writeStartElement(QStringLiteral("product"));
        for (const Field &f : ProductFields)
            w.writeTextElement(QLatin1String(f.name), Records::xmlText(f.text(p)));
        w.writeTextElement(QStringLiteral("State"), fl.sent ? QStringLiteral("sent") : QStringLiteral("unsent"));
        w.writeEndElement();
        ++written;
    }
    w.writeEndElement(); // products
    // Milliseconds since the epoch in plain digits, the only form parse() accepts.
    w.writeTextElement(QStringLiteral("time"), QString::number(writtenAt.toMSecsSinceEpoch()));
    w.writeTextElement(QStringLiteral("OrderDeliveryDate"), dateText(deliveryDate));
    w.writeTextElement(QStringLiteral("OrderDeliveryCutoff"), dateText(deadline));
    w.writeTextElement(QStringLiteral("CustCode"), Records::xmlText(customer));
    // Left out when empty, since parse() takes a missing Origin as the sign of an older file and
    // then applies the single deadline to all of it.
    if (!origin.isEmpty())
        w.writeTextElement(QStringLiteral("Origin"), Records::xmlText(origin));
    w.writeEndElement(); // shoppingcart
    // Counted rather than taken from the list's size, because null lines and changes of 0 are
    // skipped above.
    if (written == 0)
        return std::nullopt;
    return out;
}

// Builds FileLines and hands them to the other overload without an origin, so parse() judges the
// result by its one deadline. Every change is marked as not in flight.
std::optional<QByteArray> CartFile::document(const QList<ProductPtr> &lines, const QDateTime &writtenAt,
                                             const QDateTime &deliveryDate, const QDateTime &deadline,
                                             const QString &customer)
{
    QList<FileLine> changes;
    for (const ProductPtr &line : lines) {
        if (line)
            changes.append({line, line->OrderQty, Records::quantityChange(*line), false});
    }
    return document(changes, writtenAt, deliveryDate, deadline, customer);
}

CartFile::ReadResult CartFile::parse(const QByteArray &content, const QDateTime &now, qint32 location)
{
    using Outcome = ReadResult::Outcome;
    ReadResult result;
    // The early returns below rely on this being set first; only later checks replace it.
    result.outcome = Outcome::Discarded;

    const ResultDocument doc = ResultDocument::parse(content);
    if (doc.isError() || !doc.isXml() || doc.rootName() != u"shoppingcart")
        return result;
    const ResultElement root = doc.root();
    const QString time = root.childText("time").trimmed();
    bool ok = false;
    const qint64 writtenMs = time.toLongLong(&ok);
    // Both tests are needed: toLongLong() also accepts a leading sign, while ok catches a number
    // too large for 64 bits.
    if (!Utils::isDigits(time) || !ok)
        return result;
    result.writtenAt = QDateTime::fromMSecsSinceEpoch(writtenMs);
    result.deadline = parseDateText(root.childText("OrderDeliveryCutoff"));
    result.deliveryDate = parseDateText(root.childText("OrderDeliveryDate"));
    result.customer = root.childText("CustCode").trimmed();
    result.origin = root.childText("Origin").trimmed();
    // Without a readable deadline the lines cannot be judged: treat as not a cart.
    if (!result.deadline.isValid() || !result.deliveryDate.isValid() || root.child("products").isNull())
        return result;

    // An older file is judged by its one deadline; a file that records its origin keeps
    // the changes of several dates, each judged by its own date's deadline below.
    if (now.toMSecsSinceEpoch() - writtenMs > MaxAgeMs || (result.origin.isEmpty() && now > result.deadline)) {
        result.outcome = Outcome::Stale;
        return result;
    }

    static const std::array<const char *, Product::ValueCount> &names = Product::ElementNames;
    for (const ResultElement &element : root.child("products").children("product")) {
        auto line = std::make_shared<Product>(element.childTexts(names));
        line->Item_ContractNeeded.clear();
        line->ListImageURL = element.childText("ListImageURL");
        // From here on Qty is the change and not the total: a product written with OrderQty 2 and
        // Qty 3 comes back with exactly these values, meaning 3 more than the 2 held.
        line->Qty = Records::toNumber(element.childText("Qty"));
        if (line->Item_Code.isEmpty())
            continue; // a line without a product code is never a cart line
        // A change of a date that has closed can never be sent: it is not offered.
        const QDate date = QDate::fromString(line->DeliveryDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
        // A cut-off equal to now already counts as closed. Only unsent changes other than 0 are
        // reported, each date once; a line with an unreadable date or one in flight is dropped
        // without a report.
        if (!date.isValid() || !(Utils::cutOffOf(date, location) > now)) {
            if (date.isValid() && element.childText("State").trimmed() == u"unsent" && line->Qty != 0
                && !result.closedDates.contains(line->DeliveryDate.trimmed()))
                result.closedDates.append(line->DeliveryDate.trimmed());
            continue;
        }
        // A change whose state the file does not record (an older file) may have reached
        // the service as well as not: it is judged like one that was in flight.
        if (element.childText("State").trimmed() == u"unsent")
            result.lines.append(line);
        else
            result.sentLines.append(line);
    }
    // closedDates is kept in this result, so the customer can still be told why nothing is
    // offered.
    if (result.lines.isEmpty() && result.sentLines.isEmpty()) {
        result.outcome = Outcome::Stale;
        return result;
    }
    result.outcome = Outcome::Offered;
    return result;
}

CartFile::ReadResult CartFile::read(const QDateTime &now, const QString &customer, qint32 location)
{
    const QString name = QLatin1String(FileName);
    if (!PrivateStorage::exists(name))
        return {};
    const std::optional<QByteArray> content = PrivateStorage::read(name);
    // A file that exists but cannot be read is deleted, or each later start would meet it again.
    if (!content) {
        ReadResult unreadable;
        unreadable.outcome = ReadResult::Outcome::Discarded;
        PrivateStorage::remove(name);
        return unreadable;
    }
    ReadResult result = parse(*content, now, location);
    // Both codes must be known to differ; with either one empty the file is treated as belonging
    // to this customer.
    const bool otherCustomer = !customer.isEmpty() && !result.customer.isEmpty() && result.customer != customer;
    if (otherCustomer)
        result.closedDates.clear(); // not this customer's to be told about
    // A stale or discarded result keeps its outcome even for another customer, as it has no lines
    // to withhold.
    if (result.outcome == ReadResult::Outcome::Offered && otherCustomer) {
        result.outcome = ReadResult::Outcome::OtherCustomer;
        result.lines.clear();
        result.sentLines.clear();
    }
    // An offered file stays on disk, so its changes survive if the app ends before the offer is
    // answered.
    if (result.outcome != ReadResult::Outcome::Offered)
        PrivateStorage::remove(name);
    return result;
}

QString CartFile::storedCustomer()
{
    const QString name = QLatin1String(FileName);
    if (!PrivateStorage::exists(name))
        return {};
    // A failed read is parsed as empty content. Age and deadlines play no part here, so a stale
    // file still names its customer.
    const ResultDocument doc = ResultDocument::parse(PrivateStorage::read(name).value_or(QByteArray()));
    if (doc.isError() || !doc.isXml() || doc.rootName() != u"shoppingcart")
        return {};
    return doc.root().childText("CustCode").trimmed();
}

bool CartFile::removeUnlessOwnedBy(const QString &customer)
{
    const QString owner = storedCustomer();
    // A file without a recorded customer is kept. An empty `customer` differs from any recorded
    // one, so the file is then deleted.
    if (owner.isEmpty() || owner == customer)
        return false;
    remove();
    return true;
}

bool CartFile::write(const QByteArray &content)
{
    return PrivateStorage::write(QLatin1String(FileName), content);
}

void CartFile::remove()
{
    const QString name = QLatin1String(FileName);
    // Makes the call harmless when nothing is stored, so callers need not check first.
    if (PrivateStorage::exists(name))
        PrivateStorage::remove(name);
}
