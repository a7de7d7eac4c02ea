// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/productlookup.h"
#include "services/records.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class SoapSession;
class ZELTO_Mobile;

/// "Order these again": the lines of an earlier order become unsent changes of the
/// selected date's cart, priced by that date's catalogue, within each product's limit
/// (CartLines::limitOf). A product with a line of the date is raised, never given a
/// second line; one the date's catalogue does not offer, or has out of stock, is left out
/// and named. Nothing is sent: the changes wait for check-out like any other.
///
/// A session unit: the catalogue answers may come after the screen that asked is gone,
/// and the summary with its undo outlives it. Undo puts back exactly the quantities and
/// lines the cart had before, as long as none of the lines it touched changed since.
class OrderAgain : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool summaryOpen READ summaryOpen NOTIFY stateChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY stateChanged)
    Q_PROPERTY(QString sourceDate READ sourceDate NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(QStringList leftOut READ leftOut NOTIFY stateChanged)
    Q_PROPERTY(bool fromKeptAnswers READ fromKeptAnswers NOTIFY stateChanged)
    /// Earlier orders of the cart, newest first: maps of `date` ("yyyy-MM-dd"), `day` (its
    /// midnight) and `lines` (products).
    Q_PROPERTY(QVariantList earlierOrders READ earlierOrders NOTIFY earlierOrdersChanged)
public:
    /// One product of the earlier order.
    struct Source
    {
        QString code;
        QString name;
        double qty = 0;
    };
    enum class Outcome { Added, Raised, Limited, AtLimit, NotOffered, OutOfStock, Unchecked };
    /// Earlier orders listed (the most recent), so that the Deliveries tab stays short.
    static constexpr int MaxEarlierOrders = 3;
    struct Result
    {
        Source source;
        Outcome outcome = Outcome::Unchecked;
        double added = 0;
        double limit = 0;
    };

    OrderAgain(ZELTO_Mobile &app, SoapSession *session, QObject *parent = nullptr);

    /// The products of the earlier order of `date`: the service's quantities of its lines
    /// (promotion lines and lines without a code left out; two lines of a product summed).
    [[nodiscard]] QList<Source> sourcesOfDate(const QString &date) const;
    /// The same for the lines of an order week, leaving out the selected date's own.
    [[nodiscard]] QList<Source> sourcesOfWeek(qint32 weekId) const;

    /// Starts with the lines of an earlier date / week (false when there is nothing to order,
    /// no customer with loaded orders, no open selected date, or a run under way).
    Q_INVOKABLE bool orderDate(const QString &date);
    Q_INVOKABLE bool orderWeek(qint32 weekId);
    /// The current week's order (the read-only order screen's lines).
    Q_INVOKABLE bool orderCurrentWeek();
    bool start(const QList<Source> &sources, const QString &sourceDate);
    /// Puts the cart back as it was before the last run; false (and nothing changes) when
    /// a line it touched has changed since, or there is nothing to undo.
    Q_INVOKABLE bool undo();
    /// Closes the summary; the changes stay.
    Q_INVOKABLE void dismiss();

    /// The rule itself, on catalogue records already looked up for the selected date
    /// (network-free; `start` runs it when the lookups have answered).
    QList<Result> apply(const QList<Source> &sources, const QList<ProductLookup::Found> &found);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool summaryOpen() const { return m_summaryOpen; }
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] QString sourceDate() const { return m_sourceDate; }
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QStringList leftOut() const;
    [[nodiscard]] bool fromKeptAnswers() const { return m_kept; }
    [[nodiscard]] QList<Result> results() const { return m_results; }
    [[nodiscard]] QVariantList earlierOrders() const;

Q_SIGNALS:
    void stateChanged();
    void earlierOrdersChanged();
    /// The last run has been applied (or dropped); for tests and the flow runner.
    void finished();
    /// Lines of the cart were added, raised or taken back (screens that list the cart).
    void cartChanged();

private:
    struct Touched
    {
        ProductPtr line;
        bool appended = false;
        double before = 0; ///< the wanted quantity before (raised lines)
        double after = 0;  ///< the wanted quantity the run left
    };
    void lookedUp();
    void forget();
    [[nodiscard]] static QList<Source> merged(const QList<ProductPtr> &lines, const std::function<double(const ProductPtr &)> &qty);

    ZELTO_Mobile &m_app;
    ProductLookup m_lookup;
    QList<Source> m_sources;
    QString m_sourceDate;
    QString m_targetDate;
    QString m_customer;
    QList<Result> m_results;
    QList<Touched> m_touched;
    bool m_busy = false;
    bool m_summaryOpen = false;
    bool m_kept = false;
    bool m_dropped = false;
};
