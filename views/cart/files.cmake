# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML cart/ShoppingCartPage.qml)
