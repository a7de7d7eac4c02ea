// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

// Order again and favourites, published to QML like the other long-lived objects.

#include "app/favourites.h"
#include "app/frame/singletons.h"
#include "app/orderagain.h"

struct OrderAgainForeign
{
    Q_GADGET
    QML_FOREIGN(OrderAgain)
    QML_NAMED_ELEMENT(OrderAgain)
    QML_SINGLETON
public:
    static OrderAgain *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<OrderAgain>::get(engine); }
};

struct FavouritesForeign
{
    Q_GADGET
    QML_FOREIGN(Favourites)
    QML_NAMED_ELEMENT(Favourites)
    QML_SINGLETON
public:
    static Favourites *create(QQmlEngine *, QJSEngine *engine) { return SingletonHolder<Favourites>::get(engine); }
};
