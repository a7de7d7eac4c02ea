# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The screens: QML module "Zelto.Views" (XxxPage.qml) with their controllers (XxxView),
# one folder per tab (signin/, home/, shop/, cart/, more/), each listing its files in
# files.cmake. Pages keep a flat resource path (qrc:/Zelto/Views/XxxPage.qml), which is
# where the frame looks for a screen type's page.
find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick QuickControls2)
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)

set(ZELTO_VIEW_QML)
set(ZELTO_VIEW_SOURCES screencontroller.h screencontroller.cpp) # the controllers' shared base
set(ZELTO_VIEW_RESOURCES)
foreach(folder signin home shop cart more)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${folder}/files.cmake OPTIONAL)
endforeach()
foreach(file IN LISTS ZELTO_VIEW_QML)
    get_filename_component(name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()

qt_add_library(zelto_views STATIC)
qt_add_qml_module(zelto_views
    URI Zelto.Views
    VERSION 1.0
    IMPORTS Zelto
    # Where the frame's module "Zelto" is built: without it the QML compiler knows none of
    # the frame's types and leaves most bindings to the interpreter.
    IMPORT_PATH ${CMAKE_BINARY_DIR}/qml
    QML_FILES ${ZELTO_VIEW_QML}
    SOURCES ${ZELTO_VIEW_SOURCES}
)
target_include_directories(zelto_views PUBLIC ${CMAKE_SOURCE_DIR})
# The generated type registrations include each controller's header by its bare name.
target_include_directories(zelto_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
foreach(folder signin home shop cart more)
    target_include_directories(zelto_views PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
endforeach()
target_link_libraries(zelto_views PUBLIC zelto_frame zelto_core zelto_services zelto_platform
    Qt6::Qml Qt6::Quick Qt6::QuickControls2)
