# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The SOAP client and the operations against the stand-in service, started by the test.
if(TARGET zelto-service)
    zelto_add_test(tst_soapservice SOURCES services/tst_soapservice.cpp services/servicerun.h
        LIBS zelto_services Qt6::Network LABELS service)
    target_include_directories(tst_soapservice PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../unit/services)
    target_compile_definitions(tst_soapservice PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_soapservice zelto-service)
endif()
if(TARGET zelto-service AND TARGET zelto-soap)
    zelto_add_test(tst_soaptool SOURCES services/tst_soaptool.cpp services/servicerun.h
        LIBS Qt6::Network LABELS service)
    target_compile_definitions(tst_soaptool PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>"
        ZELTO_SOAP_BIN="$<TARGET_FILE:zelto-soap>")
    add_dependencies(tst_soaptool zelto-service zelto-soap)
endif()
# The catalogue's kept answers while nothing listens on the service's ports.
if(TARGET zelto-service)
    zelto_add_test(tst_keptanswers SOURCES services/tst_keptanswers.cpp services/servicerun.h
        LIBS zelto_services Qt6::Network LABELS service)
    target_compile_definitions(tst_keptanswers PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
    add_dependencies(tst_keptanswers zelto-service)
endif()
