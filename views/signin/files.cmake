# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML signin/SignInPage.qml)
list(APPEND ZELTO_VIEW_SOURCES signin/signinview.h signin/signinview.cpp)
