# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
list(APPEND ZELTO_VIEW_QML home/WelcomePage.qml home/WelcomeCalendar.qml home/WelcomeDayButton.qml home/WelcomeCachedCartPopup.qml)
list(APPEND ZELTO_VIEW_SOURCES home/welcomeview.h home/welcomeview.cpp)
