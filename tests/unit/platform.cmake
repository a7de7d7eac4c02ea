# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Tests of the platform layers.
zelto_add_test(tst_credentialstore SOURCES platform/tst_credentialstore.cpp LIBS zelto_platform)
# The same test without any Secret Service: the session bus address leads nowhere,
# so a write must fail cleanly instead of hanging or falling back to plain text.
add_test(NAME tst_credentialstore_nosecretservice
    COMMAND tst_credentialstore writeFailsWithoutSecretService readFailsWithoutSecretService)
set_tests_properties(tst_credentialstore_nosecretservice PROPERTIES
    ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelto-no-bus;ZELTO_EXPECT_NO_SECRET_SERVICE=1"
    TIMEOUT 120)
# A bus that never answers (a keyring waiting on an unlock prompt): calls end by time-out.
add_test(NAME tst_credentialstore_silentbus
    COMMAND tst_credentialstore callsEndWhenTheStoreNeverAnswers)
set_tests_properties(tst_credentialstore_silentbus PROPERTIES
    ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;ZELTO_SILENT_BUS_TEST=1"
    TIMEOUT 120)
zelto_add_test(tst_analyticstracker
    SOURCES platform/tst_analyticstracker.cpp platform/loopbackhttpserver.h LIBS zelto_platform)
zelto_add_test(tst_networkmonitor
    SOURCES platform/tst_networkmonitor.cpp platform/loopbackhttpserver.h LIBS zelto_platform)
zelto_add_test(tst_deviceinfo SOURCES platform/tst_deviceinfo.cpp LIBS zelto_platform)
zelto_add_test(tst_urlopener SOURCES platform/tst_urlopener.cpp LIBS zelto_platform)
zelto_add_test(tst_applifecycle SOURCES platform/tst_applifecycle.cpp LIBS zelto_platform)
zelto_add_test(tst_heaptuning SOURCES platform/tst_heaptuning.cpp LIBS zelto_platform)
# The pictures as the app gets them (see assets/README.md).
if(TARGET zelto_pictures)
    zelto_add_test(tst_pictures SOURCES platform/tst_pictures.cpp LIBS Qt6::Gui)
    qt_add_resources(tst_pictures "pictures" PREFIX "/" BASE "${ZELTO_PICTURES_BASE}"
        FILES ${ZELTO_PICTURE_FILES})
    add_dependencies(tst_pictures zelto_pictures)
endif()
# test.sh's keyring session beside a developer's own login keyring in HOME.
add_test(NAME keyring_isolation
    COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/keyring-isolation.sh $<TARGET_FILE:tst_credentialstore>)
set_tests_properties(keyring_isolation PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    RESOURCE_LOCK zelto-credentials
    TIMEOUT 120)
zelto_add_test(tst_answercache SOURCES platform/tst_answercache.cpp LIBS zelto_platform)
