# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Smoke runs of the idle, scroll and returning-launch benchmarks (tools/bench): their flows
# run through and their tables come out. No figure is held against its goal here; that is
# all.sh's, in an optimised build.
if(TARGET zelto AND TARGET zelto-service AND TARGET zelto-floor)
    add_test(NAME bench_idle_smoke COMMAND ${CMAKE_SOURCE_DIR}/tools/bench/idle.sh ${CMAKE_BINARY_DIR} 1)
    add_test(NAME bench_scroll_smoke COMMAND ${CMAKE_SOURCE_DIR}/tools/bench/scroll.sh ${CMAKE_BINARY_DIR})
    # A returning customer's launch reaches Home, fetching each service description once.
    add_test(NAME bench_returning_smoke COMMAND ${CMAKE_SOURCE_DIR}/tools/bench/returning.sh ${CMAKE_BINARY_DIR} 1)
    set_tests_properties(bench_idle_smoke bench_scroll_smoke bench_returning_smoke PROPERTIES
        ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
        RESOURCE_LOCK zelto-credentials
        LABELS "flows;bench"
        TIMEOUT 300)
endif()
