// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

/// Money and dates as the customer's region writes them: Canadian dollars for the
/// delivery areas in Canada (locations 1, 2, 4 and 8), US dollars for the others.
namespace Money {

/// English as written in Canada for locations 1, 2, 4, 8; in the United States otherwise.
[[nodiscard]] QLocale regionLocale(qint32 location);
/// "CAD" or "USD".
[[nodiscard]] QString currencyCode(qint32 location);
/// The amount in the region's currency format, two decimals ("$2.99", "-$7.50").
[[nodiscard]] QString format(double amount, qint32 location);

} // namespace Money
