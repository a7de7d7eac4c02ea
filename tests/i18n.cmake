# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Every text of the app's own has its French translation, and no QML text bypasses qsTr.
find_package(Python3 COMPONENTS Interpreter)
find_package(Qt6 6.4 COMPONENTS LinguistTools)
if(Python3_Interpreter_FOUND AND TARGET Qt6::lupdate)
    add_test(NAME i18n_complete
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/i18n-check.py
            --lupdate $<TARGET_FILE:Qt6::lupdate> --source ${CMAKE_SOURCE_DIR})
    set_tests_properties(i18n_complete PROPERTIES LABELS i18n TIMEOUT 120)
endif()
