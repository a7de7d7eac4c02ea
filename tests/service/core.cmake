# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The session's service chains against the stand-in service, started by the test.
if(TARGET zelto-service)
    zelto_add_test(tst_ordersubmission_service SOURCES core/tst_ordersubmission_service.cpp services/servicerun.h
        LIBS zelto_core zelto_views Qt6::Network LABELS service)
    target_include_directories(tst_ordersubmission_service PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/services)
    target_compile_definitions(tst_ordersubmission_service PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_ordersubmission_service zelto-service)
endif()
# Every operation under every fault of the stand-in service's fault control.
if(TARGET zelto-service)
    zelto_add_test(tst_faultmatrix SOURCES core/tst_faultmatrix.cpp services/servicerun.h
        LIBS zelto_core Qt6::Network LABELS service)
    target_include_directories(tst_faultmatrix PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/services)
    target_compile_definitions(tst_faultmatrix PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_faultmatrix zelto-service)
endif()
# The offline verdict while the service's ports are closed and once they open again.
if(TARGET zelto-service)
    zelto_add_test(tst_connectionwatch_service SOURCES core/tst_connectionwatch_service.cpp services/servicerun.h
        LIBS zelto_core Qt6::Network LABELS service)
    target_include_directories(tst_connectionwatch_service PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/services)
    target_compile_definitions(tst_connectionwatch_service PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_connectionwatch_service zelto-service)
endif()
# The stateful property of the cart (RapidCheck): a short, seeded run here; the long one
# is tools/cart-property.sh.
find_package(rapidcheck CONFIG QUIET)
if(TARGET zelto-service AND TARGET rapidcheck)
    zelto_add_test(tst_cartproperty SOURCES core/tst_cartproperty.cpp services/servicerun.h
        LIBS zelto_core zelto_views zelto_frame Qt6::Network rapidcheck LABELS service
        ENV "RC_PARAMS=seed=19 max_success=200 max_size=12 noshrink=0")
    target_include_directories(tst_cartproperty PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/services)
    target_compile_definitions(tst_cartproperty PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_cartproperty zelto-service)
endif()
