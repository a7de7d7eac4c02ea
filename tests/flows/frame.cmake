# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# UI flows of the frame and the sign-in screen, each against its own zelto-service.
if(TARGET zelto AND TARGET zelto-service)
    set(_flows ${CMAKE_CURRENT_SOURCE_DIR})
    set(_driver ${_flows}/run-flow.sh)
    set(_gid "\"operation\":\"GetInfoDeviceDays\"")
    set(_orders "\"operation\":\"GetAllOrders\"")

    # zelto_add_flow(NAME FLOW [driver options...])
    function(zelto_add_flow name flow)
        add_test(NAME flow_${name}
            COMMAND ${_driver} $<TARGET_FILE:zelto> $<TARGET_FILE:zelto-service> ${_flows}/${flow} ${ARGN})
        # The flows share one entry of the credential store when a keyring is there.
        set_tests_properties(flow_${name} PROPERTIES
            ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            RESOURCE_LOCK zelto-credentials
            LABELS flows
            TIMEOUT 180)
    endfunction()

    # Pins the stand-in's clock to Wednesday 2026-04-29 10:00 and rebuilds its fixture for
    # that moment; the flows that take it pin the app's clock to the same moment.
    set(_at_0429 --control /_control/now "{\"now\": \"2026-04-29T10:00:00\"}" --control /_control/reset "{}")

    zelto_add_flow(signin_canadian signin-canadian.yaml
        --expect 1 "${_gid}|\"host\":\"ca\"|demo@zelto.example"
        --expect 0 "${_gid}|\"host\":\"us\""
        --expect 1 "${_orders}|\"host\":\"ca\"|ZC1001"
        --forbid demo-pass-1)
    zelto_add_flow(signin_us signin-us.yaml
        --expect 1 "${_gid}|\"host\":\"ca\"|us@zelto.example"
        --expect 1 "${_gid}|\"host\":\"us\"|us@zelto.example"
        --expect 1 "${_orders}|\"host\":\"us\"|ZU3001"
        --forbid demo-pass-2)
    # The second launch signs in with the customer code, not the typed address.
    zelto_add_flow(remembered_signin remembered-signin.yaml
        --expect 1 "${_gid}|\"host\":\"ca\"|demo@zelto.example"
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZC1001\""
        --expect 2 "${_orders}|ZC1001"
        --forbid demo-pass-1)
    # A remembered US customer: the customer code goes to both hosts, Canadian first.
    zelto_add_flow(remembered_signin_us remembered-signin-us.yaml
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZU3001\""
        --expect 1 "${_gid}|\"host\":\"us\"|\"ZU3001\""
        --forbid demo-pass-2)
    zelto_add_flow(signin_fault signin-fault.yaml
        --control /_control/fail "{\"operation\": \"GetInfoDeviceDays\", \"host\": \"ca\", \"count\": 1, \"mode\": \"soapfault\"}"
        --expect 1 "${_gid}|\"host\":\"ca\""
        --expect 0 "${_gid}|\"host\":\"us\""
        --expect 0 "${_orders}")
    # The orders answer waits 4 s; the customer taps Shop meanwhile.
    zelto_add_flow(orders_after_leaving orders-after-leaving.yaml
        --control /_control/delay "{\"operation\": \"GetAllOrders\", \"host\": \"any\", \"count\": 1, \"ms\": 4000}"
        --expect 1 "${_orders}|\"host\":\"ca\"|ZC1001")
    zelto_add_flow(wrong_password wrong-password.yaml
        --expect 1 "${_gid}|\"host\":\"ca\""
        --expect 1 "${_gid}|\"host\":\"us\""
        --expect 0 "${_orders}"
        --forbid not-the-password)
    # After both hosts refused the password, Register's calls still go to the Canadian host.
    zelto_add_flow(wrong_password_register wrong-password-register.yaml
        --expect 1 "${_gid}|\"host\":\"us\""
        --expect 1 "\"operation\":\"CheckVersion\"|\"host\":\"ca\""
        --expect 0 "\"operation\":\"CheckVersion\"|\"host\":\"us\""
        --expect 0 "\"operation\":\"GetLegal\"|\"host\":\"us\""
        --forbid not-the-password)
    zelto_add_flow(no_network no-network.yaml --closed-port)
    zelto_add_flow(placeholder_addresses placeholder-addresses.yaml
        --expect 0 "${_gid}")
    # Asked on the Canadian host, where the endpoints point before any sign-in.
    zelto_add_flow(register_version_check register-version-check.yaml
        --control /_control/version "{\"code\": 0, \"message\": \"Please update the app first.\"}"
        --expect 1 "\"operation\":\"CheckVersion\"|\"host\":\"ca\"|1.1.14")
    zelto_add_flow(tablet_layout tablet-layout.yaml ${_at_0429} --app-arg --pretend-device=ipad)
    zelto_add_flow(back_button back-button.yaml)
    # The sign-in answer waits 3 s; Enter is pressed twice meanwhile.
    zelto_add_flow(busy_blocks_keys busy-blocks-keys.yaml
        --control /_control/delay "{\"operation\": \"GetInfoDeviceDays\", \"host\": \"any\", \"count\": 1, \"ms\": 3000}"
        --expect 1 "${_gid}"
        --expect 1 "${_orders}")
    # The sign-in answer waits 60 s against a call limit of 2 s.
    zelto_add_flow(signin_timeout signin-timeout.yaml
        --app-arg --callTimeout=2
        --control /_control/delay "{\"operation\": \"GetInfoDeviceDays\", \"host\": \"ca\", \"count\": 1, \"ms\": 60000}"
        --expect 1 "${_gid}|\"host\":\"ca\""
        --expect 0 "${_gid}|\"host\":\"us\""
        --expect 0 "${_orders}")
    zelto_add_flow(failure_report failure-report.yaml --expect-failure --forbid report-secret-5)
    zelto_add_flow(clear_state_refused clear-state-refused.yaml --foreign-storage --expect-failure)
    # No Secret Service on the bus the app is given: the remembered sign-in is kept.
    zelto_add_flow(store_unreadable store-unreadable.yaml
        --storage-file user.xml "<user><username>ZC1001</username></user>"
        --app-env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelto-no-bus
        --expect-file user.xml
        --expect 0 "${_gid}")
    # An older user.xml with the password, and a store that cannot take it: the file is
    # written again without the password all the same.
    zelto_add_flow(remembered_signin_older_file remembered-signin-older-file.yaml
        --storage-file user.xml "<user><username>ZC1001</username><password>demo-pass-1</password></user>"
        --app-env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelto-no-bus
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZC1001\""
        --expect-file user.xml
        --forbid demo-pass-1)
    # The remembered sign-in's answer waits 26 s, past the busy overlay's 20 s. Flows that
    # wait past the deadline watch's first tick pin both clocks: within 15 minutes of a
    # cut-off its warning would come up over them.
    zelto_add_flow(remembered_signin_delayed remembered-signin-delayed.yaml ${_at_0429}
        --storage-file user.xml "<user><username>ZC1001</username><password>demo-pass-1</password></user>"
        --control /_control/delay "{\"operation\": \"GetInfoDeviceDays\", \"host\": \"any\", \"count\": 1, \"ms\": 26000}"
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZC1001\""
        --expect 1 "${_orders}|ZC1001"
        --expect-file user.xml)
    # Three failed order loads, then the customer's "Try again".
    zelto_add_flow(orders_not_loaded orders-not-loaded.yaml
        --control /_control/fail "{\"operation\": \"GetAllOrders\", \"host\": \"any\", \"count\": 3, \"mode\": \"soapfault\"}"
        --expect 4 "${_orders}|ZC1001"
        --forbid demo-pass-1)
    # Sign-out from every tab's depth: both files go, the next launch shows the controls.
    zelto_add_flow(sign_out sign-out.yaml
        --storage-file cart.xml "<cart></cart>"
        --expect 1 "${_gid}|demo@zelto.example"
        --expect 0 "${_gid}|ZC1001"
        --expect-no-file user.xml
        --expect-no-file cart.xml
        --forbid demo-pass-1)
    # Sign-out with an unsent change asks first; dropped, it is never sent nor kept.
    zelto_add_flow(sign_out_unsent sign-out-unsent.yaml
        --expect 0 "\"operation\":\"UpdateOrders\""
        --expect-no-file user.xml
        --expect-no-file cart.xml
        --forbid demo-pass-1)
    # The standing order: a change of one cycle week reaches the service once, as a change.
    set(_now "{\"now\": \"2026-03-04T10:00:00\"}")
    set(_sou "\"operation\":\"UpdateStandingOrders\"")
    set(_sog "\"operation\":\"GetStandingOrdersID\"")
    zelto_add_flow(standing_order_update standing-order-update.yaml
        --control /_control/now "${_now}"
        --control /_control/delay "{\"operation\": \"UpdateStandingOrders\", \"host\": \"any\", \"count\": 1, \"ms\": 2000}"
        --expect 1 "${_sog}|\"ZC1001\"|1367"
        --expect 1 "${_sou}"
        --expect 1 "${_sou}|<stockcode>P1001</stockcode>|<Week1>0</Week1><Week2>0</Week2><Week3>3</Week3><Week4>0</Week4>"
        --forbid demo-pass-1)
    zelto_add_flow(standing_order_fault standing-order-fault.yaml
        --control /_control/now "${_now}"
        --control /_control/fail "{\"operation\": \"UpdateStandingOrders\", \"host\": \"any\", \"count\": 1, \"mode\": \"close\", \"apply\": true}"
        --expect 2 "${_sog}"
        --expect 2 "${_sou}"
        --expect 1 "${_sou}|<Week1>0</Week1><Week2>0</Week2><Week3>3</Week3><Week4>0</Week4>"
        --expect 1 "${_sou}|<Week1>0</Week1><Week2>0</Week2><Week3>0</Week3><Week4>1</Week4>")
    # The update's answer comes after a tab change destroyed the screen; an edit made
    # while it is on its way is sent on its own afterwards.
    zelto_add_flow(standing_order_after_leaving standing-order-after-leaving.yaml
        --control /_control/now "${_now}"
        --control /_control/delay "{\"operation\": \"UpdateStandingOrders\", \"host\": \"any\", \"count\": 1, \"ms\": 4000}"
        --expect 1 "${_sou}"
        --expect 1 "${_sou}|<Week1>0</Week1><Week2>0</Week2><Week3>3</Week3><Week4>0</Week4>")
    zelto_add_flow(standing_order_edit_in_flight standing-order-edit-in-flight.yaml
        --control /_control/now "${_now}"
        --control /_control/delay "{\"operation\": \"UpdateStandingOrders\", \"host\": \"any\", \"count\": 1, \"ms\": 3000}"
        --expect 2 "${_sou}"
        --expect 1 "${_sou}|<Week1>0</Week1><Week2>0</Week2><Week3>3</Week3><Week4>0</Week4>"
        --expect 1 "${_sou}|<Week1>0</Week1><Week2>0</Week2><Week3>0</Week3><Week4>1</Week4>")
    # Registration: the postal check on both hosts, the sign-up where it leads.
    set(_pc "\"operation\":\"CheckPostalCodeZip\"")
    set(_su "\"operation\":\"APISignup\"")
    set(_cal "\"operation\":\"GetCalendar\"")
    zelto_add_flow(register_us register-us.yaml
        --expect 1 "${_pc}|\"host\":\"ca\"|98101"
        --expect 1 "${_pc}|\"host\":\"us\"|98101"
        --expect 1 "${_su}"
        --expect 1 "${_su}|\"host\":\"us\"|Quick|robin.us@zelto.example"
        --expect 1 "${_cal}|\"host\":\"us\""
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZQ"
        --expect 1 "${_gid}|\"host\":\"us\"|\"ZQ"
        --expect-file user.xml
        --forbid robin-pass-9)
    # The sign-up's answer waits 24 s, past the busy overlay; the screen is gone by then.
    zelto_add_flow(register_after_leaving register-after-leaving.yaml ${_at_0429}
        --control /_control/delay "{\"operation\": \"APISignup\", \"host\": \"any\", \"count\": 1, \"ms\": 24000}"
        --expect 1 "${_su}|Quick|robin.late@zelto.example"
        --expect 1 "${_cal}"
        --expect-file user.xml
        --forbid robin-pass-9)
    zelto_add_flow(register_validation register-validation.yaml
        --expect 0 "${_su}")
    zelto_add_flow(register_not_served register-not-served.yaml
        --expect 1 "${_pc}|\"host\":\"ca\"|K1A 0B1"
        --expect 1 "${_pc}|\"host\":\"us\"|K1A 0B1"
        --expect 1 "${_su}|\"host\":\"us\""
        --expect 0 "${_cal}"
        --expect-no-file user.xml
        --forbid robin-pass-9)
    zelto_add_flow(register_faults register-faults.yaml
        --control /_control/fail "{\"operation\": \"CheckPostalCodeZip\", \"host\": \"ca\", \"count\": 1, \"mode\": \"close\"}"
        --control /_control/fail "{\"operation\": \"APISignup\", \"host\": \"any\", \"count\": 1, \"mode\": \"soapfault\"}"
        --expect 2 "${_pc}|\"host\":\"ca\""
        --expect 0 "${_pc}|\"host\":\"us\""
        --expect 2 "${_su}|\"host\":\"ca\""
        --expect 1 "${_cal}|\"host\":\"ca\""
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZQ"
        --expect-file user.xml
        --forbid robin-pass-9)
    zelto_add_flow(register_taken register-taken.yaml
        --expect 1 "${_su}|demo@zelto.example"
        --expect 0 "${_cal}"
        --expect-no-file user.xml
        --forbid robin-pass-9)
    # Edit details: the whole record goes as "Full"; a new password is remembered.
    zelto_add_flow(edit_details edit-details.yaml
        --expect 1 "${_su}"
        --expect 1 "${_su}|\"host\":\"ca\"|Full|<custcode>ZC1008</custcode>|<FirstName>Morgan</FirstName>|<email>morgan.yeg@zelto.example</email>|<HomeProvince>AB</HomeProvince>"
        --expect 1 "${_gid}|\"host\":\"ca\"|edmonton@zelto.example"
        --expect 1 "${_gid}|\"host\":\"ca\"|\"ZC1008\""
        --expect 2 "${_orders}|ZC1008"
        --expect-file user.xml
        --forbid new-edm-pass-8
        --forbid edmonton-pass-8)
    zelto_add_flow(edit_details_refused edit-details-refused.yaml
        --expect 1 "${_su}"
        --expect 1 "${_su}|Full|<email>island@zelto.example</email>"
        --forbid demo-pass-1)
    # The information screens: about and contact from the service, the office table.
    zelto_add_flow(information_screens information-screens.yaml
        --expect 1 "\"operation\":\"GetAbout\"|\"host\":\"ca\"|\"***\",\"***\""
        --expect 1 "\"operation\":\"GetContactInfo\"|\"host\":\"ca\"|\"args\":[\"4\"]"
        --forbid calgary-pass-4)

    # Check-out from the cart: each unit of a change reaches the service once.
    set(_update "\"operation\":\"UpdateOrders\"")
    set(_spinach1 "^ZC1001 [0-9-]+ P1012 1$")
    set(_spinach3 "^ZC1001 [0-9-]+ P1012 3$")
    zelto_add_flow(cart_checkout cart-checkout.yaml
        --expect 1 "${_update}|\"host\":\"ca\""
        --expect 2 "${_orders}|ZC1001"
        --expect 1 "\"operation\":\"GetCalendar\""
        --expect-order 1 "${_spinach3}" --expect-order 0 "${_spinach1}")
    # The order's answer waits 24 s, past the busy overlay: a quantity typed meanwhile is
    # refused; the one typed before Check Out went once.
    zelto_add_flow(cart_type_during_order cart-type-during-order.yaml ${_at_0429}
        --control /_control/delay "{\"operation\": \"UpdateOrders\", \"host\": \"any\", \"count\": 1, \"ms\": 24000}"
        --expect 1 "${_update}"
        --expect-order 1 "${_spinach3}" --expect-order 0 "^ZC1001 [0-9-]+ P1012 7$")
    zelto_add_flow(cart_fault_retries cart-fault-retries.yaml
        --control /_control/fail "{\"operation\": \"UpdateOrders\", \"count\": 3, \"mode\": \"soapfault\"}"
        --expect 4 "${_update}"
        --expect-order 1 "${_spinach3}")
    zelto_add_flow(cart_fault_popup cart-fault-popup.yaml
        --control /_control/fail "{\"operation\": \"UpdateOrders\", \"count\": 4, \"mode\": \"http500\"}"
        --expect 5 "${_update}"
        --expect-order 1 "${_spinach3}")
    # The order is stored, then the answer is cut off after its headers.
    zelto_add_flow(cart_fault_after_apply cart-fault-after-apply.yaml
        --control /_control/fail "{\"operation\": \"UpdateOrders\", \"count\": 1, \"mode\": \"close\", \"apply\": true}"
        --expect 1 "${_update}"
        --expect-order 1 "${_spinach3}")
    # Stored, then the connection is reset before any answer byte: the HTTP stack must
    # not post the order a second time on its own.
    zelto_add_flow(cart_reset_after_apply cart-fault-after-apply.yaml
        --control /_control/fail "{\"operation\": \"UpdateOrders\", \"count\": 1, \"mode\": \"reset\", \"apply\": true}"
        --expect 1 "${_update}"
        --expect-order 1 "${_spinach3}")
    # The sign-in's order load and the reload after the order each wait 3 s.
    zelto_add_flow(cart_second_tap cart-second-tap.yaml
        --control /_control/delay "{\"operation\": \"GetAllOrders\", \"count\": 2, \"ms\": 3000}"
        --expect 1 "${_update}"
        --expect-order 1 "${_spinach3}")
    zelto_add_flow(cart_refused_promo cart-refused-promo.yaml
        --expect 1 "${_update}|NOSUCHCODE"
        --expect 1 "${_orders}")
    # A quick sign-up customer: delivery location, payment, card, then the order, sent
    # once from the card screen. The card number shows up nowhere: not in the storage,
    # the output, the screenshots, the request log, nor the page views sent there.
    set(_cards --forbid "4111 1111 1111 1111" --forbid 4111111111111111
        --forbid "4111 1111 1111 1112" --forbid "6011 1111 1111 1117")
    zelto_add_flow(checkout_new_customer checkout-new-customer.yaml --analytics
        --expect 1 "\"operation\":\"APISignup\"|FULL|77 Commercial Drive|604-555-0110"
        --expect 1 "\"operation\":\"UpdatePay\"|<CC_Number>1111</CC_Number>|<CC_Month>07</CC_Month>"
        --expect 1 "${_update}|<stockcode>P1012</stockcode><orderqty>2</orderqty>"
        --expect 1 "/CreditCard"
        --expect-order 1 "^ZC1010 [0-9-]+ P1012 2$"
        --expect-no-file cart.xml
        ${_cards})
    zelto_add_flow(card_checks card-checks.yaml --analytics
        --expect 2 "\"operation\":\"UpdatePay\""
        --expect 1 "${_update}"
        --expect-order 1 "^ZC1010 [0-9-]+ P1012 2$"
        ${_cards})
    # Each showing of the deliveries screen asks for the orders again.
    zelto_add_flow(deliveries_states deliveries-states.yaml
        --expect 3 "${_orders}|ZC1001"
        --expect 2 "${_orders}|ZC1004")
    zelto_add_flow(current_week_readonly current-week-readonly.yaml ${_at_0429})
    zelto_add_flow(card_order_refused card-order-refused.yaml
        --expect 1 "\"operation\":\"UpdatePay\""
        --expect 1 "${_update}|<GC_PromoCode>NOSUCHCODE</GC_PromoCode></orders>"
        --expect-order 0 "^ZC1010 "
        ${_cards})
    # From More: back to More after the address and after the card; no order is sent.
    zelto_add_flow(more_delivery_and_card more-delivery-and-card.yaml
        --expect 1 "\"operation\":\"APISignup\"|FULL"
        --expect 1 "\"operation\":\"UpdatePay\""
        --expect 0 "${_update}"
        ${_cards})
    # The card's and the address's answers wait 24 s, past the busy overlay; a tab change
    # destroyed the screen by then. Stored once, shown as stored.
    zelto_add_flow(card_after_leaving card-after-leaving.yaml ${_at_0429}
        --control /_control/delay "{\"operation\": \"UpdatePay\", \"host\": \"any\", \"count\": 1, \"ms\": 24000}"
        --expect 1 "\"operation\":\"UpdatePay\""
        --expect 0 "${_update}"
        ${_cards})
    zelto_add_flow(card_order_after_leaving card-order-after-leaving.yaml ${_at_0429}
        --control /_control/delay "{\"operation\": \"UpdatePay\", \"host\": \"any\", \"count\": 1, \"ms\": 24000}"
        --expect 1 "\"operation\":\"UpdatePay\""
        --expect 1 "${_update}|<stockcode>P1012</stockcode><orderqty>2</orderqty>"
        --expect-order 1 "^ZC1010 [0-9-]+ P1012 2$"
        ${_cards})
    zelto_add_flow(address_after_leaving address-after-leaving.yaml ${_at_0429}
        --control /_control/delay "{\"operation\": \"APISignup\", \"host\": \"any\", \"count\": 1, \"ms\": 24000}"
        --expect 1 "\"operation\":\"APISignup\"|FULL|77 Commercial Drive"
        --expect 0 "${_update}")
    zelto_add_flow(language_setting language-setting.yaml ${_at_0429})
endif()
