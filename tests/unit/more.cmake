# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Logic of the More tab's and the registration's screens (no QML).
if(TARGET zelto_views)
    zelto_add_test(tst_settingsview SOURCES more/tst_settingsview.cpp LIBS zelto_views zelto_frame)
endif()
if(TARGET zelto_views)
    zelto_add_test(tst_standingorderview SOURCES more/tst_standingorderview.cpp LIBS zelto_views)
endif()
if(TARGET zelto_views)
    zelto_add_test(tst_registration SOURCES more/tst_registration.cpp LIBS zelto_views zelto_frame)
endif()
if(TARGET zelto_views)
    zelto_add_test(tst_editcustomerinfoview SOURCES more/tst_editcustomerinfoview.cpp LIBS zelto_views zelto_frame)
endif()
if(TARGET zelto_views)
    zelto_add_test(tst_informationviews SOURCES more/tst_informationviews.cpp LIBS zelto_views)
endif()
