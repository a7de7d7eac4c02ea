# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Start-up and screen benchmarks; built, never run by CTest. Meaningful only in an
# optimised build (-DCMAKE_BUILD_TYPE=Release). tools/bench-startup.sh times
#   build/tests/bench/zelto-floor --first-frame-exit  against  build/app/frame/zelto --first-frame-exit
find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick QuickControls2)

# The floor of the start-up figure: a bare Material window, its QML compiled like the app's.
qt_add_executable(zelto-floor floor/main.cpp)
qt_add_qml_module(zelto-floor
    URI ZeltoFloor
    VERSION 1.0
    QML_FILES floor/Floor.qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/ZeltoFloor)
target_include_directories(zelto-floor PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zelto-floor PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2)
set_target_properties(zelto-floor PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
