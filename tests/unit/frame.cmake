# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Tests of the tab frame and the screens' logic (no QML, no network).
if(TARGET zelto_views)
    zelto_add_test(tst_tabframe SOURCES frame/tst_tabframe.cpp LIBS zelto_frame)
    zelto_add_test(tst_signinview SOURCES frame/tst_signinview.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_shoppingcartview SOURCES frame/tst_shoppingcartview.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_checkoutscreens SOURCES frame/tst_checkoutscreens.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_welcomeview SOURCES frame/tst_welcomeview.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_catalogueviews SOURCES frame/tst_catalogueviews.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_screenbindings SOURCES frame/tst_screenbindings.cpp LIBS zelto_views zelto_frame)
    zelto_add_test(tst_picturecache SOURCES frame/tst_picturecache.cpp LIBS zelto_frame)
    zelto_add_test(tst_productpicture SOURCES frame/tst_productpicture.cpp
        LIBS zelto_frame zelto_frameplugin zelto_views zelto_viewsplugin)
    zelto_add_test(tst_framewindow SOURCES frame/tst_framewindow.cpp
        LIBS zelto_frame zelto_frameplugin zelto_views zelto_viewsplugin)
    # Owns the desktop notification service's name on the test session's bus.
    zelto_add_test(tst_deadlinereminder SOURCES frame/tst_deadlinereminder.cpp frame/fakenotificationservice.h
        LIBS zelto_frame Qt6::DBus)
    set_tests_properties(tst_deadlinereminder PROPERTIES RESOURCE_LOCK zelto-notifications)
    zelto_add_test(tst_framelaunch SOURCES frame/tst_framelaunch.cpp
        LIBS zelto_frame zelto_frameplugin zelto_views zelto_viewsplugin)
    # Brand's colour pairs in both themes, the theme and text size settings, and no colour
    # or text size of a page outside Brand.
    zelto_add_test(tst_theme SOURCES frame/tst_theme.cpp LIBS zelto_frame zelto_frameplugin)
    target_compile_definitions(tst_theme PRIVATE ZELTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    zelto_add_test(tst_bundledpictures SOURCES frame/tst_bundledpictures.cpp LIBS zelto_frame zelto_frameplugin)
    # Product pictures through their provider, from the stand-in service.
    if(TARGET zelto-service)
        zelto_add_test(tst_productpictures SOURCES frame/tst_productpictures.cpp
            LIBS zelto_frame zelto_frameplugin Qt6::Network LABELS service)
        target_include_directories(tst_productpictures PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../service/services)
        target_compile_definitions(tst_productpictures PRIVATE ZELTO_SERVICE_BIN="$<TARGET_FILE:zelto-service>")
        add_dependencies(tst_productpictures zelto-service)
    endif()
    if(TARGET zelto_pictures)
        qt_add_resources(tst_bundledpictures "pictures" PREFIX "/" BASE "${ZELTO_PICTURES_BASE}"
            FILES ${ZELTO_PICTURE_FILES})
        add_dependencies(tst_bundledpictures zelto_pictures)
    endif()
endif()
