// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/cartfile.h"
#include "services/records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class ZELTO_Mobile;
class CartOffer;

/// The customer's intent for the cart, the one owner of it for the session.
///
/// Per cart line (one product on one delivery date):
///  - `held`: the service's quantity, as the last order list said;
///  - `wanted`: the customer's quantity;
///  - `sent`: while an order is under way, the change it carries.
/// The unsent change is wanted - held - sent, and nothing else computes it.
///
/// The records of shoppingCart stay shared for display: after each decision their Qty
/// shows `wanted` and their OrderQty `held + sent`. A caller that writes a line's Qty
/// directly (older code, tests) is taken at its word: the unit reads it as the wanted
/// quantity before its next decision. A line that leaves the cart leaves the intent.
///
/// One reconcile rule takes every order list of the service (sign-in, check-out, welcome,
/// sign-out, roll-over, relaunch): `held` becomes the service's; a change in flight waits
/// for its answer; a doubtful send (the answer lost) keeps the wanted quantity, so that
/// what reached the service is not asked for again; any other unsent change stays on top
/// of the new quantity, unless its date has closed.
///
/// It is the only writer of cart.xml: the file holds its customer, the run that wrote it,
/// and exactly the unsent changes of open dates (with the changes in flight marked as
/// sent), plus the lines of an earlier run's file while its offer is open.
class CartIntent : public QObject
{
    Q_OBJECT
public:
    /// A line and a quantity change of it.
    struct Change
    {
        ProductPtr line;
        double change = 0;
    };
    /// Delay from the last cart change to writing cart.xml: a burst of changes is one
    /// write, and a change the screen showed is on storage well within half a second.
    static constexpr int FileDelay = 150;

    explicit CartIntent(ZELTO_Mobile &app);
    ~CartIntent() override;

    [[nodiscard]] CartOffer *offer() const { return m_offer; }

    // ---- reading (every line of the cart, whatever filter a screen set)
    [[nodiscard]] double held(const ProductPtr &line) const;
    [[nodiscard]] double wanted(const ProductPtr &line) const;
    [[nodiscard]] double sent(const ProductPtr &line) const;
    /// wanted - held - sent, to six decimals; 0 for a record that is no cart line.
    [[nodiscard]] double unsent(const ProductPtr &line) const;
    /// The unsent changes of a date ("yyyy-MM-dd"; all dates when empty), in cart order.
    [[nodiscard]] QList<Change> unsentChanges(const QString &date = QString()) const;
    [[nodiscard]] bool hasUnsent(const QString &date = QString()) const;
    /// Some change was sent and its answer was lost: only an order list tells whether it
    /// reached the service.
    [[nodiscard]] bool hasDoubtful() const;
    /// Some change is in flight (sent, no answer yet).
    [[nodiscard]] bool hasInFlight() const;
    /// The customer the intent belongs to ("" before the first order list).
    [[nodiscard]] QString customer() const { return m_customer; }

    // ---- the customer's changes
    /// Sets the wanted quantity of a cart line (never below 0).
    void setWanted(const ProductPtr &line, double quantity);
    /// Drops the unsent changes of a date (the roll-over, a declined offer): wanted
    /// becomes held + sent, so a change in flight is not touched.
    void dropUnsent(const QString &date);
    /// Adds changes to the wanted quantities (an offer taken). A change for a product and
    /// date the cart has no line of brings its record as a new line.
    void addChanges(const QList<Change> &changes);

    // ---- the order road
    /// The changes now go to the service: each becomes the line's `sent`.
    void markSent(const QList<Change> &changes);
    /// The service applied what was sent: held += sent.
    void sentApplied();
    /// The service did not apply it (refused, or certainly never received).
    void sentDropped();
    /// The answer was lost: resolved by the next order list.
    void sentDoubtful();

    // ---- order lists
    /// Taken when an order list is asked for, given back to reconcile() with its answer.
    [[nodiscard]] quint64 loadTicket() const { return m_ticket; }
    static constexpr quint64 AnyTime = ~quint64(0);
    /// The one reconcile rule (see the class). Rebuilds shoppingCart from the service's
    /// lines (those with an Item_Code) and the lines that still carry an intent; another
    /// customer's intent is dropped first. Takes in cart.xml the first time. A list asked
    /// for before the last accepted or doubtful send was settled may have been read by the
    /// service before that order: it is stale and changes nothing (false).
    bool reconcile(const QString &customerCode, const QList<ProductPtr> &serviceLines,
                   quint64 ticket = AnyTime);
    /// Forgets everything (sign-out, another customer).
    void clear();

    // ---- cart.xml
    /// Reads cart.xml once per customer into the offer (the changes of open dates; those
    /// that were in flight when it was written count only where the service does not
    /// hold them yet). Deletes a file with nothing to offer.
    CartFile::ReadResult takeInFile();
    [[nodiscard]] bool fileTakenIn() const { return m_fileTaken; }
    /// Writes the file now (exit, suspension, after a change): exactly the unsent changes
    /// of open dates, with the open offer's lines; deleted when there are none. A file of
    /// an earlier run is taken in first, never overwritten unread.
    void writeFile();
    /// Writes shortly (FileDelay), so that a burst of changes is one write.
    void scheduleWrite();
    /// The identifier this run writes as the file's origin.
    [[nodiscard]] QString origin() const { return m_origin; }

Q_SIGNALS:
    /// Unsent changes were dropped because their date had closed.
    void closedChangesDropped(const QStringList &dates);

private:
    struct Entry
    {
        ProductPtr line;
        double held = 0;
        double wanted = 0;
        double sent = 0;
        bool doubtful = false;
        double shownQty = 0; ///< the Qty last written to the record
    };
    /// Takes in lines the unit does not know, and quantities written to records directly;
    /// forgets lines that left the cart.
    void absorb() const;
    [[nodiscard]] const Entry *entryOf(const ProductPtr &line) const;
    void show(Entry &e) const;
    void showAll();
    void changed();
    [[nodiscard]] bool isOpen(const QString &date) const;
    [[nodiscard]] static double unsentOf(const Entry &e);

    ZELTO_Mobile &m_app;
    CartOffer *m_offer = nullptr;
    mutable QHash<const Product *, Entry> m_entries;
    QString m_customer;
    QString m_userCode; ///< the signed-in customer last seen
    QString m_origin;
    bool m_fileTaken = false;
    QTimer m_fileTimer;
    quint64 m_ticket = 0;
    quint64 m_staleBefore = 0; ///< lists asked for before this ticket are stale
};

/// The offer of "Changes not sent yet": a session object, so that a page that goes (a
/// tab change destroys it) and comes back shows the same offer, from the same origin.
class CartOffer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(bool fromFile READ fromFile NOTIFY changed)
public:
    enum class Origin { None, File, DateChange };

    explicit CartOffer(ZELTO_Mobile &app, CartIntent &intent);

    [[nodiscard]] bool isOpen() const { return m_origin != Origin::None; }
    [[nodiscard]] Origin origin() const { return m_origin; }
    [[nodiscard]] bool fromFile() const { return m_origin == Origin::File; }
    /// The date the offer's changes belong to, and its deadline.
    [[nodiscard]] QDateTime deliveryDate() const { return m_deliveryDate; }
    [[nodiscard]] QDateTime deadline() const { return m_deadline; }
    /// For a change of date: the date the customer picked.
    [[nodiscard]] QDate pickedDate() const { return m_picked; }
    /// The changes offered: the file's, or the live unsent changes of the date left.
    [[nodiscard]] QList<CartIntent::Change> changes() const;

    /// An earlier run's changes (from cart.xml).
    void openFromFile(const QList<CartIntent::Change> &changes, const QDateTime &deliveryDate,
                      const QDateTime &deadline);
    /// The customer picks another date while `deliveryDate` has unsent changes.
    void openForDateChange(const QDateTime &deliveryDate, const QDateTime &deadline, const QDate &picked);
    /// "View changes": the file's changes are added to the cart (once); a date change
    /// keeps its date. The offer closes.
    void take();
    /// "Ignore changes": the file's changes are dropped; for a date change, exactly the
    /// unsent changes of the offer's date. The offer closes.
    void decline();
    /// A date closed (roll-over): an offer of that date has nothing left to offer.
    void dateClosed(const QString &date);
    void close();

Q_SIGNALS:
    void changed();

private:
    ZELTO_Mobile &m_app;
    CartIntent &m_intent;
    Origin m_origin = Origin::None;
    QList<CartIntent::Change> m_fileChanges;
    QDateTime m_deliveryDate;
    QDateTime m_deadline;
    QDate m_picked;
};
