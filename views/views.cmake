# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The screens: QML module "Zelto.Views" (XxxPage.qml) with their controllers (XxxView).
find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick QuickControls2)
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)

qt_add_library(zelto_views STATIC)
qt_add_qml_module(zelto_views
    URI Zelto.Views
    VERSION 1.0
    IMPORTS Zelto
    QML_FILES
        SignInPage.qml
        WelcomePage.qml
        MainCategoriesPage.qml
        ShoppingCartPage.qml
        DeliveryPage.qml
        SettingsPage.qml
    SOURCES
        signinview.h signinview.cpp
)
target_include_directories(zelto_views PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zelto_views PUBLIC zelto_frame zelto_core zelto_services zelto_platform
    Qt6::Qml Qt6::Quick Qt6::QuickControls2)
