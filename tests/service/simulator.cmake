# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Self-tests of the stand-in service over real sockets; they use no client code.
if(TARGET zelto-service)
    zelto_add_test(tst_simulator
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/../../simulator/tests/tst_simulator.cpp
        LIBS Qt6::Network
        LABELS service)
    target_compile_definitions(tst_simulator PRIVATE
        ZELTO_SERVICE_BINARY="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_simulator zelto-service)
endif()
