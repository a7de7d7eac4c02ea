# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
add_library(zelto_core STATIC
    busyindicatorpopup.h
    cartfile.h cartfile.cpp
    cartlines.h cartlines.cpp
    connectionwatch.h connectionwatch.cpp
    money.h money.cpp
    filteredlist.h
    orderdocument.h orderdocument.cpp
    ordersubmission.h ordersubmission.cpp
    productlistmodel.h productlistmodel.cpp
    settings.h settings.cpp
    signincontroller.h signincontroller.cpp
    zeltomobile.h zeltomobile.cpp
)
target_include_directories(zelto_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zelto_core PUBLIC zelto_services zelto_platform Qt6::Core Qt6::Network)
