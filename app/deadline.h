// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class ZELTO_Mobile;

/// The order deadline as the customer is given it: the one source for the selected
/// deadline (sign-in, a day picked, the roll-over, an offer taken), and so for the
/// welcome screen's text, the countdown banner, the deadline watch, the reminder and the
/// delivery screen, which all read `selectedDeadline`. The rule is Utils::cutOffOf with
/// the customer's location: 15:10 on the day before, 14:10 for location 4; the service
/// takes changes until 15:10, so a customer is never told a later moment than it keeps.
namespace Deadline {

/// The deadline that a customer of `location` is given for a delivery date.
[[nodiscard]] QDateTime of(const QDate &deliveryDate, qint32 location);
/// The same for the signed-in customer of `app` (location 0, the service's deadline,
/// without one).
[[nodiscard]] QDateTime of(const ZELTO_Mobile &app, const QDate &deliveryDate);
/// The order of a delivery date is still open for the signed-in customer.
[[nodiscard]] bool isOpen(const ZELTO_Mobile &app, const QDate &deliveryDate, const QDateTime &now);

/// "Monday, January 4, 2027 at 2:10 p.m.", in the language shown.
[[nodiscard]] QString text(const QDateTime &deadline);
/// "2:10 p.m." / "14 h 10".
[[nodiscard]] QString timeText(const QDateTime &deadline);

} // namespace Deadline
