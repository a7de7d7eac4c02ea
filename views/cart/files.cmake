# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML cart/ShoppingCartPage.qml cart/ShoppingCartRow.qml cart/OrderSuccessPage.qml
    cart/DeliveryDetailPage.qml cart/PaymentSelectionPage.qml cart/CreditCardPage.qml cart/CheckOutField.qml
    cart/DeliveryPage.qml cart/CurrentWeekOrderPageReadOnly.qml)
list(APPEND ZELTO_VIEW_SOURCES
    cart/checkoutbase.h
    cart/shoppingcartview.h cart/shoppingcartview.cpp
    cart/ordersuccessview.h cart/ordersuccessview.cpp
    cart/deliverydetailview.h cart/deliverydetailview.cpp
    cart/paymentselectionview.h cart/paymentselectionview.cpp
    cart/creditcardview.h cart/creditcardview.cpp
    cart/deliveryview.h cart/deliveryview.cpp
    cart/currentweekorderviewreadonly.h cart/currentweekorderviewreadonly.cpp)
# Order again
list(APPEND ZELTO_VIEW_QML cart/OrderAgainButton.qml cart/OrderAgainSummary.qml cart/EarlierOrders.qml)
