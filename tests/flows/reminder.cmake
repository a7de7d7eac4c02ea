# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The deadline reminder through the desktop notification service: a recorder takes the
# service's name on the test session's bus, keeps what the app sends it in
# notification-record.json (in this build folder) and taps the notification.
if(TARGET zelto AND TARGET zelto-service)
    find_program(ZELTO_PYTHON3 python3)
    add_executable(notification-recorder notification-recorder.cpp ${PROJECT_SOURCE_DIR}/tests/unit/frame/fakenotificationservice.h)
    target_include_directories(notification-recorder PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/frame)
    target_link_libraries(notification-recorder PRIVATE Qt6::Core Qt6::DBus)
    if(ZELTO_PYTHON3)
        add_test(NAME flow_reminder_opens_cart
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-notification-recorder.sh
                $<TARGET_FILE:notification-recorder> ${CMAKE_CURRENT_BINARY_DIR}/notification-record.json
                "Your order for Tuesday closes at 3:10 p.m." --
                ${CMAKE_CURRENT_SOURCE_DIR}/run-flow.sh $<TARGET_FILE:zelto> $<TARGET_FILE:zelto-service>
                ${CMAKE_CURRENT_SOURCE_DIR}/reminder-opens-cart.yaml
                ${_at_0429}
                --expect 0 "\"operation\":\"UpdateOrders\"")
        set_tests_properties(flow_reminder_opens_cart PROPERTIES
            ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            RESOURCE_LOCK "zelto-credentials;zelto-notifications"
            LABELS flows
            TIMEOUT 180)
    endif()
endif()
