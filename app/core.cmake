# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
add_library(zelto_core STATIC
    busyindicatorpopup.h
    cartfile.h cartfile.cpp
    cartintent.h cartintent.cpp
    cartlines.h cartlines.cpp
    dateformat.h dateformat.cpp
    deadline.h deadline.cpp
    deadlinereminder.h deadlinereminder.cpp
    deadlinecountdown.h deadlinecountdown.cpp
    language.h language.cpp
    connectionwatch.h connectionwatch.cpp
    money.h money.cpp
    filteredlist.h
    orderdocument.h orderdocument.cpp
    ordersubmission.h ordersubmission.cpp
    productlistmodel.h productlistmodel.cpp
    servicechanges.h servicechanges.cpp
    settings.h settings.cpp
    signincontroller.h signincontroller.cpp
    zeltomobile.h zeltomobile.cpp
    # Order again and favourites
    productlookup.h productlookup.cpp
    orderagain.h orderagain.cpp
    favourites.h favourites.cpp
)
target_include_directories(zelto_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zelto_core PUBLIC zelto_services zelto_platform Qt6::Core Qt6::Network)
# Its classes are published to QML (app/frame/singletons.h): their meta types let the QML
# compiler see their properties, so that bindings on them compile to C++.
qt_extract_metatypes(zelto_core)

# The Canadian French translation (i18n/*.ts, kept current by tools/i18n-update.sh),
# compiled by lrelease and embedded as :/i18n/zelto_fr_CA.qm.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
qt_add_lrelease(zelto_core TS_FILES ${CMAKE_SOURCE_DIR}/i18n/zelto_fr_CA.ts
    QM_FILES_OUTPUT_VARIABLE _zelto_qm_files)
qt_add_resources(zelto_core "translations" PREFIX "/i18n" BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${_zelto_qm_files})
