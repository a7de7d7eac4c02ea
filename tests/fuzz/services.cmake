# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The parsers of outside input under fuzzing (clang with libFuzzer, -DZELTO_FUZZ=ON), and
# the same entry points over the stored corpora as an ordinary test for every compiler.
zelto_add_test(tst_fuzzcorpus SOURCES tst_fuzzcorpus.cpp soapparsers_entry.cpp soapparsers_entry.h
    appfiles_entry.cpp appfiles_entry.h
    LIBS zelto_core)
target_compile_definitions(tst_fuzzcorpus PRIVATE ZELTO_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/corpus")

if(ZELTO_FUZZ)
    # Target, entry point, seed corpus (a directory of tests/fuzz/corpus, "." for its own files).
    set(targets
        fuzz_resultdocument fuzzResultDocument .
        fuzz_wsdl fuzzWsdl .
        fuzz_soapenvelope fuzzSoapEnvelope .
        fuzz_cartfile fuzzCartFile cart
        fuzz_userfile fuzzUserFile user
        fuzz_settings fuzzSettingsFile settings)
    add_library(zelto_fuzzentries STATIC soapparsers_entry.cpp appfiles_entry.cpp)
    target_link_libraries(zelto_fuzzentries PUBLIC zelto_core)
    set(names)
    while(targets)
        list(POP_FRONT targets name entry seeds)
        add_executable(${name} fuzz_target.cpp)
        target_compile_definitions(${name} PRIVATE ZELTO_FUZZ_ENTRY=${entry})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE zelto_fuzzentries)
        list(APPEND names "${name}:${seeds}")
    endwhile()
    # tools/fuzz.sh reads the targets and their seeds from here.
    list(JOIN names "\n" lines)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${lines}\n")
endif()
