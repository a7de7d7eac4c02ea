// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

/// Money and dates as the customer's region writes them: Canadian dollars for the
/// delivery areas in Canada (locations 1, 2, 4 and 8), US dollars for the others; in
/// the language shown (Canadian French writes "12,34 $").
namespace Money {

/// English as written in Canada for locations 1, 2, 4, 8; in the United States otherwise.
/// While French is shown: Canadian French for every location.
[[nodiscard]] QLocale regionLocale(qint32 location);
/// "CAD" or "USD".
[[nodiscard]] QString currencyCode(qint32 location);
/// The amount in the region's currency format, two decimals ("$2.99", "-$7.50"; in
/// French "2,99 $", and "2,99 $ US" for the locations in the United States).
[[nodiscard]] QString format(double amount, qint32 location);

} // namespace Money
