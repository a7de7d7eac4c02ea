# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML signin/SignInPage.qml)
list(APPEND ZELTO_VIEW_SOURCES signin/signinview.h signin/signinview.cpp)
list(APPEND ZELTO_VIEW_QML signin/UserAgreementPage.qml signin/QuickRegistrationPage.qml)
list(APPEND ZELTO_VIEW_SOURCES signin/useragreementview.h signin/useragreementview.cpp
    signin/quickregistrationview.h signin/quickregistrationview.cpp)
