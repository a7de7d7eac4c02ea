# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML more/SettingsPage.qml more/LanguageChooser.qml)
list(APPEND ZELTO_VIEW_SOURCES more/settingsview.h more/settingsview.cpp)
list(APPEND ZELTO_VIEW_QML more/StandingOrderPage.qml more/StandingOrderRow.qml)
list(APPEND ZELTO_VIEW_SOURCES more/standingorderview.h more/standingorderview.cpp)
list(APPEND ZELTO_VIEW_QML more/FormField.qml more/EditCustomerInfoPage.qml)
list(APPEND ZELTO_VIEW_SOURCES more/editcustomerinfoview.h more/editcustomerinfoview.cpp)
list(APPEND ZELTO_VIEW_QML more/AboutUsPage.qml more/ContactUsPage.qml more/CustomerServicePage.qml
    more/DeviceInfoPage.qml)
list(APPEND ZELTO_VIEW_SOURCES more/aboutusview.h more/aboutusview.cpp more/contactusview.h
    more/contactusview.cpp more/customerserviceview.h more/customerserviceview.cpp
    more/deviceinfoview.h more/deviceinfoview.cpp)
