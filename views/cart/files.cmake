# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML cart/ShoppingCartPage.qml cart/ShoppingCartRow.qml cart/OrderSuccessPage.qml)
list(APPEND ZELTO_VIEW_SOURCES
    cart/shoppingcartview.h cart/shoppingcartview.cpp
    cart/ordersuccessview.h cart/ordersuccessview.cpp)
