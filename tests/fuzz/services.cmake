# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The parsers of service answers under fuzzing (clang with libFuzzer), and the same entry
# point over a corpus of hostile inputs as an ordinary test for every compiler.
zelto_add_test(tst_fuzzcorpus SOURCES tst_fuzzcorpus.cpp soapparsers_entry.cpp soapparsers_entry.h
    LIBS zelto_services)
target_compile_definitions(tst_fuzzcorpus PRIVATE ZELTO_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/corpus")

if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
    # The parsing sources are compiled into the target so that libFuzzer sees their coverage.
    find_package(pugixml REQUIRED)
    add_executable(fuzz_soapparsers fuzz_soapparsers.cpp soapparsers_entry.cpp
        ${CMAKE_SOURCE_DIR}/services/resultdocument.cpp ${CMAKE_SOURCE_DIR}/services/records.cpp
        ${CMAKE_SOURCE_DIR}/services/readers.cpp ${CMAKE_SOURCE_DIR}/services/soapenvelope.cpp
        ${CMAKE_SOURCE_DIR}/services/wsdl.cpp)
    set_target_properties(fuzz_soapparsers PROPERTIES AUTOMOC OFF)
    target_include_directories(fuzz_soapparsers PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(fuzz_soapparsers PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
    target_link_options(fuzz_soapparsers PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_soapparsers PRIVATE pugixml::pugixml Qt6::Core Qt6::Network)
endif()
