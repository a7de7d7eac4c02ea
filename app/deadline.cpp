// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deadline.h"

#include "app/dateformat.h"
#include "app/zeltomobile.h"
#include "services/utils.h"

// Works out until when an order can be changed by handing date and location to Utils::cutOffOf,
// and words that moment through DateFormat; the variant taking the app only looks up the location
// first.
QDateTime Deadline::of(const QDate &deliveryDate, qint32 location)
{
    return Utils::cutOffOf(deliveryDate, location);
}

QDateTime Deadline::of(const ZELTO_Mobile &app, const QDate &deliveryDate)
{
    return of(deliveryDate, app.user() ? app.user()->Location : 0);
}

bool Deadline::isOpen(const ZELTO_Mobile &app, const QDate &deliveryDate, const QDateTime &now)
{
    const QDateTime deadline = of(app, deliveryDate);
    // The comparison is strict, so an order is closed at the very moment of its deadline.
    return deadline.isValid() && deadline > now;
}

QString Deadline::text(const QDateTime &deadline)
{
    return DateFormat::deadline(deadline);
}

QString Deadline::timeText(const QDateTime &deadline)
{
    return deadline.isValid() ? DateFormat::time(deadline.toLocalTime().time()) : QString();
}
