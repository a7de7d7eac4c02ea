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

# Every shown date and time goes through the app's one set of styles.
if(Python3_Interpreter_FOUND)
    add_test(NAME date_format_styles
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/date-format-check.py
            --source ${CMAKE_SOURCE_DIR})
    set_tests_properties(date_format_styles PROPERTIES LABELS i18n TIMEOUT 60)
endif()

# Every page loads in French too (a translated date pattern or text that breaks a binding
# shows as a load error).
if(TARGET zelto)
    add_test(NAME zelto_selftest_french COMMAND zelto --self-test --set language=fr)
    set_tests_properties(zelto_selftest_french PROPERTIES
        ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
        LABELS i18n TIMEOUT 120)
endif()
