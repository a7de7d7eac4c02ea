# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# A short run of the kill tool (tools/killtest.sh runs 50 kills): the app is killed at
# random moments of a shopping flow and relaunched; nothing shown as done is lost and no
# file is left broken.
if(TARGET zelto AND TARGET zelto-service)
    find_program(ZELTO_PYTHON3 python3)
    if(ZELTO_PYTHON3)
        add_test(NAME kill_short
            COMMAND ${PROJECT_SOURCE_DIR}/tools/killtest.sh --kills 5 --seed 4242 --max-delay 6 --budget 45
                --app $<TARGET_FILE:zelto> --service $<TARGET_FILE:zelto-service>)
        # The flows share one entry of the credential store when a keyring is there.
        set_tests_properties(kill_short PROPERTIES
            ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            RESOURCE_LOCK zelto-credentials
            LABELS kill
            TIMEOUT 120)
    endif()
endif()
