// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QDateTime>
#include <memory>

namespace TestHelpers {

/// A cart line of a delivery date.
inline ProductPtr line(const QString &code, const QString &date, double orderQty, double qty, double regular = 5,
                       double special = 0)
{
    // Fields not set here, such as the group, discount and hide flag, keep the defaults of
    // Product; tests change them through the returned pointer.
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->WebName = QStringLiteral("Product ") + code;
    p->DeliveryDate = date;
    p->OrderQty = orderQty;
    p->Qty = qty;
    p->RegularPrice = regular;
    p->SpecialPrice = special;
    return p;
}

inline zeltoUserPtr customer(const QString &custCode = QStringLiteral("C100"), int location = 1,
                             const QString &deliveryDay = QStringLiteral("Tuesday"))
{
    // The pointer is shared, so a test that keeps it can read what the session later writes to the
    // customer, such as NextOrderDay.
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = custCode;
    u->CustID = 100;
    u->Email = QStringLiteral("pat@example.org");
    u->Location = location;
    u->DeliveryDay = deliveryDay;
    return u;
}

inline QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    // Without a time zone argument QDateTime means local time, so pinned clocks follow the
    // machine's zone.
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace TestHelpers
