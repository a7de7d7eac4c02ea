// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "money.h"

#include "language.h"

#include <cmath>

namespace {
bool inCanada(qint32 location)
{
    // Location 8 is Alberta: served in Canadian dollars although isCanadian() leaves it out.
    return location == 1 || location == 2 || location == 4 || location == 8;
}
}

QLocale Money::regionLocale(qint32 location)
{
    if (Language::isFrench())
        return QLocale(QLocale::French, QLocale::Canada);
    return inCanada(location) ? QLocale(QLocale::English, QLocale::Canada)
                              : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString Money::currencyCode(qint32 location)
{
    return inCanada(location) ? QStringLiteral("CAD") : QStringLiteral("USD");
}

QString Money::format(double amount, qint32 location)
{
    if (!std::isfinite(amount))
        amount = 0;
    // Whole cents first, so that a sum like 0.1 + 0.2 never shows a stray cent and a
    // negative zero never shows a sign.
    double cents = std::round(amount * 100);
    if (cents == 0)
        cents = 0;
    // French in the United States: the same writing, with the currency said.
    const QString symbol = Language::isFrench() && !inCanada(location) ? QStringLiteral("$\u00a0US") : QString();
    return regionLocale(location).toCurrencyString(cents / 100, symbol, 2);
}
