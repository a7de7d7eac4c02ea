# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Tests of the result documents, the readers and the SOAP client (wire format and
# transport against in-test loopback servers).
set(_zelto_soap_data "${CMAKE_CURRENT_SOURCE_DIR}/data")
foreach(_t soapwire resultdocument readers soapclient wsdlimports)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/services/tst_${_t}.cpp")
        zelto_add_test(tst_${_t} SOURCES services/tst_${_t}.cpp LIBS zelto_services Qt6::Network)
        target_compile_definitions(tst_${_t} PRIVATE ZELTO_TEST_DATA_DIR="${_zelto_soap_data}")
    endif()
endforeach()
