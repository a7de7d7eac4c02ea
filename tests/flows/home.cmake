# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# UI flows of the welcome screen. Each pins the app's clock and the stand-in's to
# Wednesday 2026-04-29 10:00 (the fixture is rebuilt for that moment), so that the
# calendar, the dates and the deadlines are known.
if(COMMAND zelto_add_flow)
    zelto_add_flow(welcome_calendar welcome-calendar.yaml ${_at_0429}
        --expect 1 "\"operation\":\"GetAllOrders\"|ZC1001")
    zelto_add_flow(welcome_unsent_changes welcome-unsent-changes.yaml ${_at_0429})
    # Three launches after the first: each signs Dana in from user.xml; nothing is sent.
    zelto_add_flow(welcome_cart_file welcome-cart-file.yaml ${_at_0429}
        --expect 4 "\"operation\":\"GetAllOrders\"|ZC1001"
        --expect 0 "\"operation\":\"UpdateOrders\"")
    zelto_add_flow(welcome_cart_other_customer welcome-cart-other-customer.yaml ${_at_0429}
        --expect 1 "\"operation\":\"GetAllOrders\"|ZC1002"
        --expect 0 "\"operation\":\"UpdateOrders\"")
    zelto_add_flow(welcome_location4 welcome-location4.yaml ${_at_0429})
    zelto_add_flow(welcome_countdown welcome-countdown.yaml ${_at_0429} --expect 0 "\"operation\":\"UpdateOrders\"")
    # The main path in French, the system's locale being Canadian French.
    zelto_add_flow(french_main_path french-main-path.yaml ${_at_0429} --app-env LC_ALL= --app-env LANG=fr_CA.UTF-8
        --forbid demo-pass-1)
endif()
