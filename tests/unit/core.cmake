# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Tests of the records, the date rules and the session object.
zelto_add_test(tst_records SOURCES core/tst_records.cpp LIBS zelto_services)
zelto_add_test(tst_utils SOURCES core/tst_utils.cpp LIBS zelto_services)
zelto_add_test(tst_settings SOURCES core/tst_settings.cpp LIBS zelto_core)
zelto_add_test(tst_zeltomobile SOURCES core/tst_zeltomobile.cpp LIBS zelto_core)
zelto_add_test(tst_cartarithmetic SOURCES core/tst_cartarithmetic.cpp LIBS zelto_core)
zelto_add_test(tst_deadlinewatch SOURCES core/tst_deadlinewatch.cpp LIBS zelto_core)
zelto_add_test(tst_cartfile SOURCES core/tst_cartfile.cpp LIBS zelto_core)
zelto_add_test(tst_cataloguelines SOURCES core/tst_cataloguelines.cpp LIBS zelto_core)
zelto_add_test(tst_ordersubmission SOURCES core/tst_ordersubmission.cpp LIBS zelto_core)
zelto_add_test(tst_servicechanges SOURCES core/tst_servicechanges.cpp LIBS zelto_core)
zelto_add_test(tst_cartlines SOURCES core/tst_cartlines.cpp LIBS zelto_core)
zelto_add_test(tst_cartintent SOURCES core/tst_cartintent.cpp LIBS zelto_core)
zelto_add_test(tst_money SOURCES core/tst_money.cpp LIBS zelto_core)
zelto_add_test(tst_deadlinecountdown SOURCES core/tst_deadlinecountdown.cpp LIBS zelto_core)
zelto_add_test(tst_language SOURCES core/tst_language.cpp LIBS zelto_core)
zelto_add_test(tst_dateformat SOURCES core/tst_dateformat.cpp LIBS zelto_core)
# Order again and favourites
zelto_add_test(tst_orderagain SOURCES core/tst_orderagain.cpp LIBS zelto_core)
zelto_add_test(tst_favourites SOURCES core/tst_favourites.cpp LIBS zelto_core)
