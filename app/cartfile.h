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

/// The document for these lines (only lines with an unsent change are written, with
/// Qty as the change, Records::quantityChange); nothing when no line is written.
[[nodiscard]] std::optional<QByteArray> document(const QList<ProductPtr> &lines, const QDateTime &writtenAt,
                                                 const QDateTime &deliveryDate, const QDateTime &deadline);

/// What reading the file found.
struct ReadResult
{
    enum class Outcome {
        NoFile,    ///< nothing stored
        Discarded, ///< empty or not a cart document; the file was deleted
        Stale,     ///< older than a day or past its deadline; the file was deleted
        Offered    ///< lines to offer back; the file stays
    };
    Outcome outcome = Outcome::NoFile;
    /// The rebuilt lines, each with the unsent change as its Qty (Offered only).
    QList<ProductPtr> lines;
    QDateTime deliveryDate; ///< OrderDeliveryDate
    QDateTime deadline;     ///< OrderDeliveryCutoff
    QDateTime writtenAt;    ///< time
};

/// Parses a document's bytes against the moment `now` (no file access).
[[nodiscard]] ReadResult parse(const QByteArray &content, const QDateTime &now);
/// Reads cart.xml from private storage and deletes it when it is empty, malformed or
/// stale, as the welcome screen's check requires.
[[nodiscard]] ReadResult read(const QDateTime &now);
/// Writes cart.xml atomically; false when writing failed (the old file then stays).
bool write(const QByteArray &content);
/// Deletes cart.xml if it exists.
void remove();

} // namespace CartFile
