// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

/// The cached cart file `cart.xml`: the cart changes that were not sent.
namespace CartFile {

inline constexpr auto FileName = "cart.xml";
/// Age after which a cached cart is stale.
inline constexpr qint64 MaxAgeMs = 86400000;

/// "Tue Dec 22 15:10:00 GMT-0800 2026": English names whatever the system locale,
/// local time with its offset from UTC.
[[nodiscard]] QString dateText(const QDateTime &moment);
/// Reads dateText() back (local time); invalid for anything else.
[[nodiscard]] QDateTime parseDateText(const QString &text);

/// One change as the file keeps it: the line's record, the service's quantity it was made
/// on (written as OrderQty), the change (written as Qty) and whether it was in flight.
struct FileLine
{
    ProductPtr line;
    double held = 0;
    double change = 0;
    bool sent = false;
};

/// The document for these changes (a change of 0 is not written); nothing when no line
/// is written. `customer` is the CustCode of the customer the changes belong to, `origin`
/// the run that wrote them (their own elements after the deadline); each product ends
/// with its State, "sent" for a change in flight, else "unsent".
[[nodiscard]] std::optional<QByteArray> document(const QList<FileLine> &lines, const QDateTime &writtenAt,
                                                 const QDateTime &deliveryDate, const QDateTime &deadline,
                                                 const QString &customer, const QString &origin = QString());
/// The same for records as the older writer took them: each line's Qty - OrderQty.
[[nodiscard]] std::optional<QByteArray> document(const QList<ProductPtr> &lines, const QDateTime &writtenAt,
                                                 const QDateTime &deliveryDate, const QDateTime &deadline,
                                                 const QString &customer);

/// What reading the file found.
struct ReadResult
{
    enum class Outcome {
        NoFile,    ///< nothing stored
        Discarded, ///< empty or not a cart document; the file was deleted
        Stale,     ///< older than a day, past its deadline or only lines of closed dates; deleted
        OtherCustomer, ///< written for another customer; the file was deleted
        Offered    ///< lines to offer back; the file stays
    };
    Outcome outcome = Outcome::NoFile;
    /// The rebuilt lines, each with the unsent change as its Qty (Offered only). Lines of
    /// a date whose deadline has passed are left out.
    QList<ProductPtr> lines;
    /// Changes that may have reached the service: in flight when the file was written
    /// (State "sent"), or from an older file that records no state. Each has the change
    /// as its Qty and the quantity it was made on as its OrderQty.
    QList<ProductPtr> sentLines;
    /// The run that wrote the file ("" for an older file).
    QString origin;
    QDateTime deliveryDate; ///< OrderDeliveryDate
    QDateTime deadline;     ///< OrderDeliveryCutoff
    QDateTime writtenAt;    ///< time
    /// CustCode of the customer the file belongs to; empty for a file written before the
    /// customer was recorded (such a file is offered to whoever signs in).
    QString customer;
    /// Dates ("yyyy-MM-dd") of unsent changes left out because their deadline had passed,
    /// so that the customer can be told (none for another customer's file).
    QStringList closedDates;
};

/// Parses a document's bytes against the moment `now` (no file access).
/// A line's date is judged by the deadline customers of `location` are given.
[[nodiscard]] ReadResult parse(const QByteArray &content, const QDateTime &now, qint32 location = 0);
/// Reads cart.xml from private storage and deletes it when it is empty, malformed or
/// stale, as the welcome screen's check requires. With a customer code given, a file
/// recorded for another customer is deleted too and offers nothing.
[[nodiscard]] ReadResult read(const QDateTime &now, const QString &customer = QString(), qint32 location = 0);
/// The customer recorded in cart.xml ("" when there is no file or none is recorded).
[[nodiscard]] QString storedCustomer();
/// Deletes cart.xml when it was recorded for a customer other than `customer`: the
/// changes of one customer are never offered to another. True when a file was deleted.
bool removeUnlessOwnedBy(const QString &customer);
/// Writes cart.xml atomically; false when writing failed (the old file then stays).
bool write(const QByteArray &content);
/// Deletes cart.xml if it exists.
void remove();

} // namespace CartFile
