// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "cartintent.h"

#include "app/deadline.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "services/utils.h"

#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {
QString keyOf(const Product &p)
{
    return p.Item_Code + u'\n' + p.DeliveryDate;
}
} // namespace

CartIntent::CartIntent(ZELTO_Mobile &app)
    : QObject(&app), m_app(app), m_origin(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_offer = new CartOffer(app, *this);
    m_fileTimer.setSingleShot(true);
    m_fileTimer.setInterval(FileDelay);
    connect(&m_fileTimer, &QTimer::timeout, this, &CartIntent::writeFile);
    // Another customer (or none) never inherits an intent.
    connect(&app, &ZELTO_Mobile::userChanged, this, [this] {
        const QString code = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
        if (code == m_userCode)
            return;
        const bool hadCustomer = !m_userCode.isEmpty();
        m_userCode = code;
        if (hadCustomer)
            clear();
    });
}

CartIntent::~CartIntent() = default;

// ---- reading

bool CartIntent::isOpen(const QString &date) const
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && Deadline::isOpen(m_app, day, Clock::now());
}

double CartIntent::unsentOf(const Entry &e)
{
    return Records::roundQuantity(e.wanted - e.held - e.sent);
}

void CartIntent::absorb() const
{
    const QList<ProductPtr> &lines = m_app.shoppingCart.source();
    QSet<const Product *> present;
    present.reserve(lines.size());
    for (const ProductPtr &line : lines) {
        if (line)
            present.insert(line.get());
    }
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!present.contains(it.key()))
            it = m_entries.erase(it);
        else
            ++it;
    }
    for (const ProductPtr &line : lines) {
        if (!line)
            continue;
        auto it = m_entries.find(line.get());
        if (it == m_entries.end()) {
            // A line the unit has not seen: what it says is what is known.
            Entry e;
            e.line = line;
            e.held = line->OrderQty;
            e.wanted = std::max(0.0, line->Qty);
            e.shownQty = line->Qty;
            m_entries.insert(line.get(), e);
        } else if (line->Qty != it->shownQty) {
            it->wanted = std::max(0.0, line->Qty);
            it->shownQty = line->Qty;
        }
    }
}

const CartIntent::Entry *CartIntent::entryOf(const ProductPtr &line) const
{
    if (!line)
        return nullptr;
    absorb();
    const auto it = m_entries.constFind(line.get());
    return it == m_entries.cend() ? nullptr : &*it;
}

double CartIntent::held(const ProductPtr &line) const
{
    const Entry *e = entryOf(line);
    return e ? e->held : 0;
}

double CartIntent::wanted(const ProductPtr &line) const
{
    if (!line)
        return 0;
    // Cheap, for list models: a record whose Qty was written directly says what it wants.
    const auto it = m_entries.constFind(line.get());
    if (it != m_entries.cend() && it->shownQty == line->Qty)
        return it->wanted;
    return std::max(0.0, line->Qty);
}

double CartIntent::sent(const ProductPtr &line) const
{
    const Entry *e = entryOf(line);
    return e ? e->sent : 0;
}

double CartIntent::unsent(const ProductPtr &line) const
{
    const Entry *e = entryOf(line);
    return e ? unsentOf(*e) : 0;
}

QList<CartIntent::Change> CartIntent::unsentChanges(const QString &date) const
{
    absorb();
    QList<Change> out;
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        if (!line || line->Item_Code.isEmpty() || (!date.isEmpty() && line->DeliveryDate != date))
            continue;
        const auto it = m_entries.constFind(line.get());
        if (it == m_entries.cend())
            continue;
        const double u = unsentOf(*it);
        if (u != 0)
            out.append({line, u});
    }
    return out;
}

bool CartIntent::hasUnsent(const QString &date) const
{
    return !unsentChanges(date).isEmpty();
}

bool CartIntent::hasDoubtful() const
{
    absorb();
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return e.doubtful; });
}

bool CartIntent::hasInFlight() const
{
    absorb();
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry &e) { return e.sent != 0 && !e.doubtful; });
}

// ---- showing

void CartIntent::show(Entry &e) const
{
    if (!e.line)
        return;
    e.line->Qty = e.wanted;
    e.line->OrderQty = Records::roundQuantity(e.held + e.sent);
    e.line->AddRemoveItemImageURL = ZELTO_Mobile::addRemoveItemImageURL(e.wanted);
    e.shownQty = e.wanted;
}

void CartIntent::showAll()
{
    for (Entry &e : m_entries)
        show(e);
}

void CartIntent::changed()
{
    m_app.notifyProductsChanged();
    m_app.setSubtotal(m_app.calculateSubtotal());
    m_app.calculateNumItems();
    scheduleWrite();
}

// ---- the customer's changes

void CartIntent::setWanted(const ProductPtr &line, double quantity)
{
    absorb();
    const auto it = m_entries.find(line.get());
    if (it == m_entries.end()) {
        if (line)
            line->Qty = std::max(0.0, quantity); // a catalogue record that is no line yet
        return;
    }
    it->wanted = std::max(0.0, Records::roundQuantity(quantity));
    show(*it);
    m_app.notifyProductChanged(line);
    scheduleWrite();
}

void CartIntent::dropUnsent(const QString &date)
{
    absorb();
    bool any = false;
    for (Entry &e : m_entries) {
        if (e.line && e.line->DeliveryDate == date && unsentOf(e) != 0) {
            e.wanted = std::max(0.0, Records::roundQuantity(e.held + e.sent));
            show(e);
            any = true;
        }
    }
    if (any)
        changed();
    else
        scheduleWrite();
}

void CartIntent::addChanges(const QList<Change> &changes)
{
    absorb();
    const QList<ProductPtr> lines = m_app.shoppingCart.source();
    QHash<QString, ProductPtr> byKey;
    for (const ProductPtr &line : lines) {
        // Promotion lines are the service's, never a change made on the device.
        if (line && line->Item_SubCatGroupID != 7 && !byKey.contains(keyOf(*line)))
            byKey.insert(keyOf(*line), line);
    }
    for (const Change &c : changes) {
        if (!c.line || c.line->Item_Code.isEmpty() || c.line->Item_SubCatGroupID == 7 || c.change == 0)
            continue;
        if (const ProductPtr line = byKey.value(keyOf(*c.line))) {
            Entry &e = m_entries[line.get()];
            // The service may have taken units off since: never below nothing.
            e.wanted = std::max(0.0, Records::roundQuantity(e.wanted + c.change));
            show(e);
            continue;
        }
        if (c.change <= 0)
            continue; // taking off what the service does not hold changes nothing
        // A line of its own that asks for exactly the change.
        const ProductPtr line = c.line;
        line->OrderQty = 0;
        line->Qty = Records::roundQuantity(c.change);
        m_app.shoppingCart.append(line);
        byKey.insert(keyOf(*line), line);
        absorb();
        show(m_entries[line.get()]);
    }
    changed();
}

// ---- the order road

void CartIntent::markSent(const QList<Change> &changes)
{
    absorb();
    for (const Change &c : changes) {
        const auto it = m_entries.find(c.line.get());
        if (it == m_entries.end())
            continue;
        it->sent = Records::roundQuantity(it->sent + c.change);
        show(*it);
    }
    scheduleWrite();
}

void CartIntent::sentApplied()
{
    // A list asked for before this may have been read before the order was applied.
    m_staleBefore = ++m_ticket;
    absorb();
    for (Entry &e : m_entries) {
        if (e.sent == 0 && !e.doubtful)
            continue;
        e.held = Records::roundQuantity(e.held + e.sent);
        e.sent = 0;
        e.doubtful = false;
        show(e);
    }
    changed();
}

void CartIntent::sentDropped()
{
    absorb();
    for (Entry &e : m_entries) {
        if (e.sent == 0 && !e.doubtful)
            continue;
        e.sent = 0;
        e.doubtful = false;
        show(e);
    }
    changed();
}

void CartIntent::sentDoubtful()
{
    // A list asked for before this may have been read before the send arrived.
    m_staleBefore = ++m_ticket;
    absorb();
    for (Entry &e : m_entries) {
        if (e.sent != 0)
            e.doubtful = true;
    }
    scheduleWrite();
}

// ---- order lists

bool CartIntent::reconcile(const QString &customerCode, const QList<ProductPtr> &serviceLines, quint64 ticket)
{
    if (ticket != AnyTime && ticket < m_staleBefore)
        return false; // it may not hold what was sent since: the next list will
    absorb();
    if (customerCode != m_customer) {
        // Another customer's intent never reaches this one's cart.
        if (!m_customer.isEmpty())
            clear();
        m_customer = customerCode;
    }
    QHash<QString, const Entry *> old;
    QList<const Entry *> oldOrder;
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        const auto it = m_entries.constFind(line.get());
        if (it == m_entries.cend() || !line || line->Item_Code.isEmpty() || old.contains(keyOf(*line)))
            continue;
        old.insert(keyOf(*line), &*it);
        oldOrder.append(&*it);
    }

    QHash<const Product *, Entry> next;
    QList<ProductPtr> lines;
    QSet<QString> seen;
    QStringList closedDates;
    const auto keep = [&](Entry e) {
        lines.append(e.line);
        next.insert(e.line.get(), e);
    };
    const auto resolve = [&](Entry e, double serviceQty, const QString &date) {
        const bool open = isOpen(date);
        if (e.sent != 0 && !e.doubtful) {
            // In flight: its answer decides; the list may or may not hold it yet.
            return e;
        }
        if (e.doubtful) {
            // Whatever reached the service is in its quantity: the wanted quantity stays.
            e.held = serviceQty;
            e.sent = 0;
            e.doubtful = false;
        } else {
            const double u = unsentOf(e);
            e.held = serviceQty;
            e.wanted = std::max(0.0, Records::roundQuantity(serviceQty + u));
        }
        if (!open && unsentOf(e) != 0) {
            if (!closedDates.contains(date))
                closedDates.append(date);
            e.wanted = e.held;
        }
        return e;
    };

    for (const ProductPtr &s : serviceLines) {
        if (!s || s->Item_Code.isEmpty())
            continue;
        const QString key = keyOf(*s);
        if (seen.contains(key)) {
            // A second line of the same product and date: shown as the service gives it.
            Entry e;
            e.line = s;
            e.held = e.wanted = s->OrderQty;
            keep(e);
            continue;
        }
        seen.insert(key);
        Entry e;
        if (const Entry *was = old.value(key))
            e = *was;
        e.line = s; // the service's record shows the line from now on
        if (!old.contains(key)) {
            e.held = e.wanted = s->OrderQty;
            e.sent = 0;
        }
        e = resolve(e, s->OrderQty, s->DeliveryDate);
        keep(e);
    }
    for (const Entry *was : std::as_const(oldOrder)) {
        const QString key = keyOf(*was->line);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        Entry e = resolve(*was, 0, was->line->DeliveryDate);
        // Not on the service's order: kept while it still asks for something.
        if (e.wanted != 0 || e.sent != 0 || e.doubtful)
            keep(e);
    }

    // A line that leaves the cart shows no order any more (a catalogue screen may still
    // show its record, and make it a line again).
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        if (line && !next.contains(line.get())) {
            line->OrderQty = 0;
            line->Qty = 0;
            line->AddRemoveItemImageURL = ZELTO_Mobile::addRemoveItemImageURL(0);
        }
    }
    m_entries = next;
    showAll(); // before the cart changes, so that no record looks written by someone else
    m_app.shoppingCart.reset();
    for (const ProductPtr &line : std::as_const(lines))
        m_app.shoppingCart.append(line);
    absorb();
    if (!m_fileTaken)
        takeInFile();
    m_app.takeOverQuantities();
    changed();
    if (!closedDates.isEmpty())
        Q_EMIT closedChangesDropped(closedDates);
    return true;
}

void CartIntent::clear()
{
    m_entries.clear();
    // The cart's lines are the intent's: they go with it.
    if (!m_app.shoppingCart.source().isEmpty())
        m_app.shoppingCart.reset();
    m_customer.clear();
    m_fileTaken = false;
    m_fileTimer.stop();
    m_offer->close();
}

// ---- cart.xml

CartFile::ReadResult CartIntent::takeInFile()
{
    if (m_fileTaken)
        return {};
    m_fileTaken = true;
    m_app.checkedForCacheData = true;
    CartFile::ReadResult result =
        CartFile::read(Clock::now(), m_app.IsLoggedIn() ? m_app.user()->CustCode : QString(),
                       m_app.IsLoggedIn() ? m_app.user()->Location : 0);
    if (!result.closedDates.isEmpty())
        Q_EMIT closedChangesDropped(result.closedDates);
    if (result.outcome != CartFile::ReadResult::Outcome::Offered)
        return result;
    if (!result.origin.isEmpty() && result.origin == m_origin)
        return result; // this run's own file: its changes are the intent's already
    absorb();
    QHash<QString, const Entry *> byKey;
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.line && e.line->Item_SubCatGroupID != 7)
            byKey.insert(keyOf(*e.line), &e);
    }
    QList<Change> changes;
    for (const ProductPtr &line : std::as_const(result.lines))
        changes.append({line, line->Qty});
    for (const ProductPtr &line : std::as_const(result.sentLines)) {
        // It may have reached the service (on its way when the file was written, or from a
        // file that does not say): what the service now holds beyond the quantity it was
        // made on reached it; only the rest is still to send.
        const Entry *e = byKey.value(keyOf(*line));
        const double now = e ? e->held : line->OrderQty;
        const double rest = Records::roundQuantity(line->OrderQty + line->Qty - now);
        if (rest != 0) {
            line->Qty = rest;
            changes.append({line, rest});
        }
    }
    if (changes.isEmpty()) {
        CartFile::remove();
        return result;
    }
    m_offer->openFromFile(changes, result.deliveryDate, result.deadline);
    scheduleWrite();
    return result;
}

void CartIntent::writeFile()
{
    m_fileTimer.stop();
    if (!m_app.IsLoggedIn())
        return;
    if (!m_fileTaken)
        takeInFile();
    absorb();
    const QString selected = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    QList<CartFile::FileLine> lines;
    QString firstDate;
    bool selectedWritten = false;
    const auto note = [&](const QString &date) {
        if (firstDate.isEmpty())
            firstDate = date;
        selectedWritten = selectedWritten || date == selected;
    };
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        const auto it = m_entries.constFind(line.get());
        if (it == m_entries.cend() || line->Item_Code.isEmpty() || !isOpen(line->DeliveryDate))
            continue;
        if (it->sent != 0) {
            lines.append({line, it->held, it->sent, true});
            note(line->DeliveryDate);
        }
        const double u = unsentOf(*it);
        if (u != 0) {
            lines.append({line, Records::roundQuantity(it->held + it->sent), u, false});
            note(line->DeliveryDate);
        }
    }
    if (m_offer->fromFile()) {
        for (const Change &c : m_offer->changes()) {
            if (c.line && isOpen(c.line->DeliveryDate)) {
                lines.append({c.line, c.line->OrderQty, c.change, false});
                note(c.line->DeliveryDate);
            }
        }
    }
    if (lines.isEmpty()) {
        CartFile::remove();
        return;
    }
    // The date the offer will show: the selected one, or the first with a change. Each
    // line's own date decides whether it is still offered (the file records its origin).
    QDateTime deliveryDate = m_app.selectedDeliveryDate();
    QDateTime deadline = m_app.selectedDeadline();
    if (!selectedWritten || !deliveryDate.isValid()) {
        const QDate first = QDate::fromString(firstDate, QStringLiteral("yyyy-MM-dd"));
        deliveryDate = Utils::midnight(first);
        deadline = Deadline::of(m_app, first);
    }
    const auto content = CartFile::document(lines, Clock::now(), deliveryDate, deadline, m_app.user()->CustCode,
                                            m_origin);
    if (content)
        CartFile::write(*content);
}

void CartIntent::scheduleWrite()
{
    m_fileTimer.start();
}

// ---- the offer

CartOffer::CartOffer(ZELTO_Mobile &app, CartIntent &intent) : QObject(&intent), m_app(app), m_intent(intent) { }

QList<CartIntent::Change> CartOffer::changes() const
{
    switch (m_origin) {
    case Origin::File:
        return m_fileChanges;
    case Origin::DateChange:
        return m_intent.unsentChanges(ZELTO_Mobile::dateToString(m_deliveryDate));
    case Origin::None:
        break;
    }
    return {};
}

void CartOffer::openFromFile(const QList<CartIntent::Change> &changes, const QDateTime &deliveryDate,
                             const QDateTime &deadline)
{
    m_origin = Origin::File;
    m_fileChanges = changes;
    m_deliveryDate = deliveryDate;
    m_deadline = deadline;
    m_picked = {};
    m_app.cachedShoppingCart.clear();
    for (const CartIntent::Change &c : changes)
        m_app.cachedShoppingCart.append(c.line);
    Q_EMIT changed();
}

void CartOffer::openForDateChange(const QDateTime &deliveryDate, const QDateTime &deadline, const QDate &picked)
{
    m_origin = Origin::DateChange;
    m_fileChanges.clear();
    m_deliveryDate = deliveryDate;
    m_deadline = deadline;
    m_picked = picked;
    m_app.cachedShoppingCart.clear();
    for (const CartIntent::Change &c : changes())
        m_app.cachedShoppingCart.append(c.line);
    Q_EMIT changed();
}

void CartOffer::take()
{
    const Origin origin = m_origin;
    const QList<CartIntent::Change> fileChanges = m_fileChanges;
    close();
    if (origin == Origin::File)
        m_intent.addChanges(fileChanges);
    m_intent.writeFile();
}

void CartOffer::decline()
{
    const Origin origin = m_origin;
    const QString date = ZELTO_Mobile::dateToString(m_deliveryDate);
    close();
    if (origin == Origin::DateChange)
        m_intent.dropUnsent(date);
    m_intent.writeFile();
}

void CartOffer::dateClosed(const QString &date)
{
    if (m_origin == Origin::DateChange && ZELTO_Mobile::dateToString(m_deliveryDate) == date)
        close();
}

void CartOffer::close()
{
    const bool wasOpen = isOpen();
    m_origin = Origin::None;
    m_fileChanges.clear();
    m_app.cachedShoppingCart.clear();
    if (wasOpen)
        Q_EMIT changed();
}
