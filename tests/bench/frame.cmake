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

# Answer to list: the real product list screen in the frame, fed a recorded 200-product answer.
if(TARGET zelto_views)
    find_package(yaml-cpp REQUIRED) # zelto_frame links it
    qt_add_executable(bench_productlist bench_productlist.cpp)
    target_link_libraries(bench_productlist PRIVATE zelto_frame zelto_frameplugin zelto_views zelto_viewsplugin)
    target_compile_definitions(bench_productlist PRIVATE
        ZELTO_BENCH_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data/getproductsltd-200.xml"
        ZELTO_BENCH_WSDL="${CMAKE_CURRENT_SOURCE_DIR}/data/getproductsltd.wsdl")
    set_target_properties(bench_productlist PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
endif()

# Sign-in tap to Home against zelto-service.
if(TARGET zelto_views AND TARGET zelto-service)
    qt_add_executable(bench_signin bench_signin.cpp)
    target_link_libraries(bench_signin PRIVATE zelto_frame zelto_frameplugin zelto_views zelto_viewsplugin Qt6::Test)
    target_compile_definitions(bench_signin PRIVATE ZELTO_SERVICE_BINARY="$<TARGET_FILE:zelto-service>")
    add_dependencies(bench_signin zelto-service)
    set_target_properties(bench_signin PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
endif()
