# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The https operations refuse servers they must not trust, over real sockets.
if(TARGET zelto-service)
    zelto_add_test(tst_tlsrefusal SOURCES services/tst_tlsrefusal.cpp services/servicerun.h
        LIBS zelto_services Qt6::Network LABELS service)
    target_include_directories(tst_tlsrefusal PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../unit/services)
    target_compile_definitions(tst_tlsrefusal PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>"
        ZELTO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../unit/data")
    add_dependencies(tst_tlsrefusal zelto-service)
endif()
