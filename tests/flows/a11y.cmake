# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Every screen read through the accessibility bus, as a screen reader reads it: each
# control has a name (tests/a11y/screen-reader-walk.py). Needs Xvfb, the accessibility
# bus (at-spi2-core) and the system python's pyatspi.
if(TARGET zelto AND TARGET zelto-service)
    add_test(NAME a11y_screen_reader
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/a11y/screen-reader-walk.py
            $<TARGET_FILE:zelto> $<TARGET_FILE:zelto-service>)
    # The flows share one entry of the credential store when a keyring is there.
    set_tests_properties(a11y_screen_reader PROPERTIES
        ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8"
        RESOURCE_LOCK zelto-credentials
        LABELS a11y
        TIMEOUT 900)
endif()
