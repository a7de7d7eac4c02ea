// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "records.h"

#include <QDate>
#include <QDateTime>
#include <optional>

/// Delivery date rules and card checks. Every "now" comes from Clock::now(); dates are
/// local QDateTimes at 00:00, deadlines local QDateTimes.
///
/// Rules: weeks start on Sunday; week 1 is the week starting Sunday 2000-01-02. This
/// week's delivery date is the customer's DeliveryDay within the current Sunday..Saturday
/// week. The service takes changes to the order of a delivery date D until 15:10 on the
/// day before D; its customers are given that deadline, those of location 4 an hour
/// earlier (14:10). The client holds each customer to the deadline they are given, so
/// every rule below that takes a customer follows the customer's deadline.
///
/// A DeliveryDay that names no weekday is bad input of the answer that brought it: the
/// date rules then give invalid dates (and week 0), never a guessed day.
namespace Utils {

/// Hour and minute of the order deadline on the day before the delivery date.
inline constexpr int CutOffHour = 15;
inline constexpr int CutOffMinute = 10;
/// The location whose customers are given the deadline an hour earlier, and its hour.
inline constexpr qint32 EarlyCutOffLocation = 4;
inline constexpr int EarlyCutOffHour = 14;

/// The one weekday matcher: 0 = Sunday .. 6 = Saturday for an English weekday name,
/// letter case and surrounding white space ignored; none for anything else.
[[nodiscard]] std::optional<int> weekdayOf(const QString &name);
/// 0 = Sunday .. 6 = Saturday.
[[nodiscard]] int weekdayOfDate(const QDate &date);
/// The customer's DeliveryDay names a weekday; without one no date rule applies.
[[nodiscard]] bool hasKnownDeliveryDay(const zeltoUser &customer);
/// English weekday name of a date ("Sunday".."Saturday"), independent of the locale.
[[nodiscard]] QString weekdayName(const QDate &date);

/// Week number of the local date of `moment`.
[[nodiscard]] qint32 getWeekId(const QDateTime &moment);
[[nodiscard]] qint32 getWeekIdOfDate(const QDate &date);
/// The service's deadline: 15:10 local time on the day before `deliveryDate`.
[[nodiscard]] QDateTime cutOffOf(const QDate &deliveryDate);
/// The deadline that a customer of `location` is given for `deliveryDate`: the service's,
/// at 14:10 for location 4. Never later than the service's.
[[nodiscard]] QDateTime cutOffOf(const QDate &deliveryDate, qint32 location);
/// Local midnight of a date.
[[nodiscard]] QDateTime midnight(const QDate &date);

/// This week's delivery date (the customer's DeliveryDay in the current Sunday..Saturday
/// week). The dates and deadlines below are invalid, isBeforeCutoff false and
/// getOrderWeekId 0 for a customer whose DeliveryDay names no weekday.
[[nodiscard]] QDateTime getTWOrderDate(const zeltoUser &customer);
[[nodiscard]] QDateTime getCutOffDate(const zeltoUser &customer);
[[nodiscard]] bool isBeforeCutoff(const zeltoUser &customer);
[[nodiscard]] QDateTime getNextOrderDate(const zeltoUser &customer);
[[nodiscard]] QDateTime getNextCutOffDate(const zeltoUser &customer);
/// The deadline of getNextOrderDate as shown to the customer: the same moment as
/// getNextCutOffDate (the customer's deadline).
[[nodiscard]] QDateTime getDisplayNextCutOffDate(const zeltoUser &customer);
[[nodiscard]] qint32 getOrderWeekId(const zeltoUser &customer);

/// True for a non-empty text of ASCII digits only.
[[nodiscard]] bool isDigits(const QString &text);

/// Luhn check over the digits; false for an empty text or any non-digit.
[[nodiscard]] bool ValidateCardNumber(const QString &number);
/// 1 MasterCard, 3 Visa, 9 American Express, -1 anything else.
[[nodiscard]] qint32 getValidCardType(const QString &number);

} // namespace Utils
