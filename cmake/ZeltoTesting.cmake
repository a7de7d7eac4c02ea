# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT

# zelto_add_test(NAME SOURCES... [LIBS ...] [LABELS ...] [ENV ...])
# A QtTest executable registered with CTest, run with a pinned time zone and locale.
function(zelto_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;${ARG_ENV}"
        TIMEOUT 300)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
