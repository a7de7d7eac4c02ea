# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The flows that type passwords and card numbers leave them nowhere (secrets.sh).
if(TARGET zelto AND TARGET zelto-service)
    add_test(NAME flow_secrets
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/secrets.sh $<TARGET_FILE:zelto> $<TARGET_FILE:zelto-service>)
    set_tests_properties(flow_secrets PROPERTIES
        ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
        RESOURCE_LOCK zelto-credentials
        LABELS flows
        TIMEOUT 600)
endif()
