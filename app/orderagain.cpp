// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "orderagain.h"

#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "services/utils.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <algorithm>

// Copies an earlier order into the selected date's cart in two phases, with a catalogue lookup
// between them. start() records the sources, target date and customer, and lookedUp() continues
// when m_lookup finishes, provided date and customer still match and the cut-off has not passed.
// apply() then changes the cart, leaving m_results for summary() and leftOut(), and m_touched for
// undo(). forget() clears what a run left, so only the latest run can be undone. The connections
// below discard a summary that no longer belongs to the customer or date shown, and refresh the
// properties computed from the cart.
OrderAgain::OrderAgain(ZELTO_Mobile &app, SoapSession *session, QObject *parent)
    : QObject(parent), m_app(app), m_lookup(app, session)
{
    connect(&m_lookup, &ProductLookup::finished, this, &OrderAgain::lookedUp);
    // The summary and its undo are about one customer's cart of one date.
    connect(&app, &ZELTO_Mobile::userChanged, this, [this] {
        const QString code = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
        // A signal that leaves the customer code unchanged keeps the run and its summary. Another
        // code, or a logout, cancels the lookup as well.
        if (code != m_customer && (m_busy || m_summaryOpen)) {
            m_lookup.cancel();
            m_busy = false;
            forget();
        }
        Q_EMIT earlierOrdersChanged();
    });
    connect(&app, &ZELTO_Mobile::selectedDeliveryDateChanged, this, [this] {
        // A run still waiting for its lookup is left alone here; lookedUp() compares the dates
        // itself and reports that nothing was added.
        if (m_summaryOpen && !m_busy && ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate()) != m_targetDate)
            forget();
        Q_EMIT earlierOrdersChanged();
    });
    connect(&app, &ZELTO_Mobile::shoppingCartChanged, this, &OrderAgain::earlierOrdersChanged);
    connect(&app, &ZELTO_Mobile::productsChanged, this, &OrderAgain::stateChanged);
    connect(&app, &ZELTO_Mobile::productChanged, this, &OrderAgain::stateChanged);
}

// Sums lines by product code, with `at` mapping each code to its index in `out`. Lines A 2, B 1, A
// 3 give A 5, B 1, in order of first appearance and with the first line's name. Quantities of zero
// or less are skipped before summing.
QList<OrderAgain::Source> OrderAgain::merged(const QList<ProductPtr> &lines,
                                             const std::function<double(const ProductPtr &)> &qty)
{
    QList<Source> out;
    QHash<QString, qsizetype> at;
    for (const ProductPtr &line : lines) {
        if (!line || line->Item_Code.isEmpty() || line->Item_SubCatGroupID == 7)
            continue;
        const double q = qty(line);
        if (q <= 0)
            continue;
        if (const auto it = at.constFind(line->Item_Code); it != at.cend()) {
            out[*it].qty = Records::roundQuantity(out[*it].qty + q);
            continue;
        }
        at.insert(line->Item_Code, out.size());
        out.append({line->Item_Code, line->WebName, q});
    }
    return out;
}

QList<OrderAgain::Source> OrderAgain::sourcesOfDate(const QString &date) const
{
    QList<ProductPtr> lines;
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        if (line && line->DeliveryDate == date)
            lines.append(line);
    }
    CartIntent *intent = m_app.cartIntent();
    return merged(lines, [intent](const ProductPtr &l) { return intent->held(l); });
}

QList<OrderAgain::Source> OrderAgain::sourcesOfWeek(qint32 weekId) const
{
    const QString selected = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    QList<ProductPtr> lines;
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        // Without the date test, the selected date's own lines would count as a source and be
        // added onto themselves.
        if (line && line->OrderWeekID == weekId && line->DeliveryDate != selected)
            lines.append(line);
    }
    CartIntent *intent = m_app.cartIntent();
    return merged(lines, [intent](const ProductPtr &l) { return intent->held(l); });
}

QVariantList OrderAgain::earlierOrders() const
{
    const QString selected = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    if (selected.isEmpty() || !m_app.IsLoggedIn())
        return {};
    QStringList dates;
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        // The dates are "yyyy-MM-dd" texts, so comparing and sorting them as strings follows the
        // calendar.
        if (line && !line->Item_Code.isEmpty() && line->Item_SubCatGroupID != 7 && line->DeliveryDate < selected
            && !dates.contains(line->DeliveryDate))
            dates.append(line->DeliveryDate);
    }
    std::sort(dates.begin(), dates.end(), std::greater<>());
    QVariantList out;
    for (const QString &date : std::as_const(dates)) {
        const qsizetype lines = sourcesOfDate(date).size();
        // Only dates with products left after merging count towards the limit. If the newest of
        // four dates has none, the other three are all listed.
        if (out.size() == MaxEarlierOrders)
            break;
        if (lines > 0)
            out.append(QVariantMap {{QStringLiteral("date"), date},
                                    {QStringLiteral("day"), Utils::midnight(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")))},
                                    {QStringLiteral("lines"), lines}});
    }
    return out;
}

bool OrderAgain::orderDate(const QString &date)
{
    return start(sourcesOfDate(date), date);
}

bool OrderAgain::orderWeek(qint32 weekId)
{
    const QList<Source> sources = sourcesOfWeek(weekId);
    QString date;
    const QString selected = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    for (const ProductPtr &line : m_app.shoppingCart.source()) {
        // A week may hold several delivery dates. The first matching line only supplies the date
        // shown as the source; the products come from all of them.
        if (line && line->OrderWeekID == weekId && line->DeliveryDate != selected && !line->Item_Code.isEmpty()) {
            date = line->DeliveryDate;
            break;
        }
    }
    return start(sources, date);
}

bool OrderAgain::orderCurrentWeek()
{
    return orderWeek(m_app.weekId);
}

bool OrderAgain::start(const QList<Source> &sources, const QString &sourceDate)
{
    const QDate target = m_app.selectedDeliveryDate().toLocalTime().date();
    // These refusals come before forget(), so a refused start leaves the previous summary and its
    // undo in place. A cut-off equal to the present moment already counts as passed.
    if (m_busy || sources.isEmpty() || !m_app.IsLoggedIn() || !m_app.ordersLoaded() || !target.isValid()
        || Utils::cutOffOf(target) <= Clock::now())
        return false;
    forget();
    m_sources = sources;
    m_sourceDate = sourceDate;
    m_targetDate = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    m_customer = m_app.user()->CustCode;
    // Set before the lookup starts, because lookedUp() ignores an answer that arrives while no run
    // is busy.
    m_busy = true;
    QStringList codes;
    for (const Source &s : sources)
        codes.append(s.code);
    m_lookup.start(codes, target);
    Q_EMIT stateChanged();
    return true;
}

void OrderAgain::lookedUp()
{
    if (!m_busy)
        return;
    // Cleared before apply(), whose stateChanged makes listeners read busy and canUndo again.
    m_busy = false;
    const QString customer = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
    const QDate target = m_app.selectedDeliveryDate().toLocalTime().date();
    m_results.clear();
    m_touched.clear();
    m_kept = false;
    // start() checked the cut-off too, but it may have passed while the lookup was running.
    if (customer != m_customer || ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate()) != m_targetDate
        || Utils::cutOffOf(target) <= Clock::now()) {
        // Asked for another cart than the one now shown: nothing is added.
        m_dropped = true;
    } else {
        const QList<ProductLookup::Found> found = m_lookup.results();
        // One kept answer is enough to mark the whole run.
        m_kept = std::any_of(found.cbegin(), found.cend(), [](const ProductLookup::Found &f) { return f.kept; });
        m_results = apply(m_sources, found);
    }
    // A dropped run opens the summary too, so that the customer is told nothing was added.
    m_summaryOpen = true;
    Q_EMIT stateChanged();
    Q_EMIT finished();
}

QList<OrderAgain::Result> OrderAgain::apply(const QList<Source> &sources, const QList<ProductLookup::Found> &found)
{
    QHash<QString, ProductLookup::Found> byCode;
    for (const ProductLookup::Found &f : found)
        byCode.insert(f.code, f);
    const QDate date = m_app.selectedDeliveryDate().toLocalTime().date();
    CartLines cart(m_app);
    CartIntent *intent = m_app.cartIntent();
    QList<Result> results;
    m_touched.clear();
    for (const Source &s : sources) {
        // Unchecked is the starting outcome, so a product whose lookup is missing or failed, or
        // that ends up without a cart line, is reported that way.
        Result r {s, Outcome::Unchecked, 0, 0};
        const auto it = byCode.constFind(s.code);
        if (it == byCode.cend() || it->failed) {
            results.append(r);
            continue;
        }
        const ProductPtr product = it->product;
        if (!product || !ProductLookup::offered(*product, date)) {
            r.outcome = Outcome::NotOffered;
            results.append(r);
            continue;
        }
        if (!ProductLookup::inStock(*product)) {
            r.outcome = Outcome::OutOfStock;
            results.append(r);
            continue;
        }
        r.limit = CartLines::limitOf(*product);
        const ProductPtr line = cart.lineOf(product);
        // The wanted quantity includes changes not yet sent, so the earlier order is added on top
        // of them.
        const double before = line ? intent->wanted(line) : 0;
        // With 4 wanted, 5 from the earlier order and a limit of 6, the target is 6, not 9.
        const double target = std::min(r.limit, Records::roundQuantity(before + s.qty));
        // Also covers a line already above the limit: 8 wanted with a limit of 6 gives a target of
        // 6, and the line stays at 8 instead of being lowered.
        if (target <= before) {
            r.outcome = Outcome::AtLimit;
            results.append(r);
            continue;
        }
        // The date's catalogue record becomes the line (at the date's prices), or the
        // date's line is raised: one limit rule, one line per product and date.
        const CartLines::Outcome done = cart.setQuantity(line ? line : product, target);
        const ProductPtr now = done.line ? done.line : cart.lineOf(product);
        if (!now) {
            results.append(r);
            continue;
        }
        // Read back instead of assuming the target was reached; the reported addition and the undo
        // check both rest on the quantity the cart really took.
        const double after = intent->wanted(now);
        r.added = Records::roundQuantity(after - before);
        if (r.added <= 0) {
            r.outcome = Outcome::AtLimit;
            results.append(r);
            continue;
        }
        // Limited takes precedence over Raised and Added. In the example above 9 exceeds the
        // resulting 6, so the outcome is Limited with 2 added, whether or not the line existed
        // before.
        r.outcome = before + s.qty > after ? Outcome::Limited : line ? Outcome::Raised : Outcome::Added;
        m_touched.append({now, !line, before, after});
        results.append(r);
    }
    // The totals are refreshed once after the loop, not per product, and not at all when no line
    // changed.
    if (!m_touched.isEmpty()) {
        m_app.takeOverQuantities();
        m_app.notifyProductsChanged();
        m_app.setSubtotal(m_app.calculateSubtotal());
        m_app.calculateNumItems();
        intent->scheduleWrite();
        Q_EMIT cartChanged();
    }
    m_results = results;
    // start() records these as well, but apply() is public and can run without it; canUndo()
    // compares against both.
    m_customer = m_app.IsLoggedIn() ? m_app.user()->CustCode : QString();
    m_targetDate = ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate());
    m_dropped = false;
    m_summaryOpen = true;
    Q_EMIT stateChanged();
    return results;
}

bool OrderAgain::canUndo() const
{
    if (!m_summaryOpen || m_busy || m_touched.isEmpty() || !m_app.IsLoggedIn()
        || m_app.user()->CustCode != m_customer
        || ZELTO_Mobile::dateToString(m_app.selectedDeliveryDate()) != m_targetDate)
        return false;
    CartIntent *intent = m_app.cartIntent();
    const QList<ProductPtr> &lines = m_app.shoppingCart.source();
    // Undo is all or nothing: one line that fails blocks it for every line. If the run left 6 and
    // the customer then chose 7, nothing can be undone. An appended line must also have nothing
    // held, because undo() removes it entirely.
    return std::all_of(m_touched.cbegin(), m_touched.cend(), [&](const Touched &t) {
        // A line changed since (by the customer, a check-out, a reload) is theirs now.
        return lines.contains(t.line) && intent->sent(t.line) == 0 && intent->wanted(t.line) == t.after
            && (!t.appended || intent->held(t.line) == 0);
    });
}

bool OrderAgain::undo()
{
    if (!canUndo())
        return false;
    CartIntent *intent = m_app.cartIntent();
    for (auto it = m_touched.crbegin(); it != m_touched.crend(); ++it) {
        if (it->appended) {
            m_app.shoppingCart.removeOne(it->line);
            // apply() used the catalogue record itself as the new cart line, so its quantity and
            // picture are reset; otherwise the record would still look as if it were in the cart.
            it->line->Qty = 0;
            it->line->AddRemoveItemImageURL = CartLines::AddPicture;
        } else {
            // Lines that existed before return to their earlier wanted quantity, such as 4 after a
            // raise to 6, and stay in the cart.
            intent->setWanted(it->line, it->before);
        }
    }
    m_app.takeOverQuantities();
    m_app.notifyProductsChanged();
    m_app.setSubtotal(m_app.calculateSubtotal());
    m_app.calculateNumItems();
    intent->scheduleWrite();
    // Empties m_touched, so a second undo() returns false.
    forget();
    Q_EMIT cartChanged();
    return true;
}

// Closing the summary also gives up the undo, since forget() clears the touched lines.
void OrderAgain::dismiss()
{
    forget();
}

void OrderAgain::forget()
{
    // Evaluated before the fields are cleared, so that listeners are notified only when there was
    // a summary or an undo to lose.
    const bool was = m_summaryOpen || !m_touched.isEmpty();
    m_summaryOpen = false;
    m_dropped = false;
    m_touched.clear();
    m_results.clear();
    m_kept = false;
    if (was)
        Q_EMIT stateChanged();
}

QString OrderAgain::summary() const
{
    if (!m_summaryOpen)
        return {};
    // Tested before counting: a dropped run has no results and would otherwise get the general
    // message without the reason.
    if (m_dropped)
        return tr("Nothing was added: the delivery date or the customer changed meanwhile.");
    // Counts products, not quantities; one that was cut to its limit still counts as added.
    const qsizetype added = std::count_if(m_results.cbegin(), m_results.cend(), [](const Result &r) {
        return r.outcome == Outcome::Added || r.outcome == Outcome::Raised || r.outcome == Outcome::Limited;
    });
    if (added == 0)
        return tr("Nothing was added to your cart.");
    return tr("Products added to your cart: %1. Nothing is sent until you check out.").arg(added);
}

QStringList OrderAgain::leftOut() const
{
    QStringList out;
    if (!m_summaryOpen || m_dropped)
        return out;
    for (const Result &r : m_results) {
        // A line may have come without a name; the product code then identifies it.
        const QString name = r.source.name.isEmpty() ? r.source.code : r.source.name;
        switch (r.outcome) {
        case Outcome::Added:
        case Outcome::Raised:
            break;
        // Such a product appears here and in the summary's count, because only part of its
        // quantity was added.
        case Outcome::Limited:
            out.append(tr("%1: %2 added, the most one order may hold").arg(name, QString::number(r.added)));
            break;
        case Outcome::AtLimit:
            out.append(tr("%1: left out, already at the most one order may hold (%2)")
                           .arg(name, QString::number(r.limit)));
            break;
        case Outcome::NotOffered:
            out.append(tr("%1: left out, no longer offered for this date").arg(name));
            break;
        case Outcome::OutOfStock:
            out.append(tr("%1: left out, out of stock").arg(name));
            break;
        case Outcome::Unchecked:
            out.append(tr("%1: left out, could not be checked without a connection").arg(name));
            break;
        }
    }
    return out;
}
