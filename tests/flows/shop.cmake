# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# UI flows of the Shop tab's catalogue, each against its own zelto-service, on Wednesday
# 2026-04-29 (shop-sign-in.yaml pins the app's clock): the order date is 2026-05-05.
if(TARGET zelto AND TARGET zelto-service AND COMMAND zelto_add_flow)
    set(_products "\"operation\":\"GetProductsLtd\"")
    set(_search "\"operation\":\"SearchProductsLtd\"")

    zelto_add_flow(shop_browse shop-browse.yaml ${_at_0429}
        --expect 1 "\"operation\":\"categorygroup\"|\"All\""
        --expect 1 "\"operation\":\"subcategorygroups\"|\"1\",\"All\""
        --expect 2 "\"operation\":\"subcategories\"|\"1\",\"11\""
        --expect 2 "${_products}|\"111\",\"2026-05-05\"|\"All\",\"1\",\"200\""
        --expect 1 "${_products}|\"999\",\"2026-05-05\"|\"P1002\",\"1\",\"1\""
        --forbid demo-pass-1)
    zelto_add_flow(shop_limits shop-limits.yaml ${_at_0429})
    zelto_add_flow(shop_long_list shop-long-list.yaml ${_at_0429}
        --expect 1 "${_products}|\"324\",|\"All\",\"1\",\"200\""
        --expect 1 "\"/images/P3700.png\"")
    # "1001" is a search (SearchProductsLtd), never subcategory 1001.
    zelto_add_flow(shop_search shop-search.yaml ${_at_0429}
        --expect 1 "${_search}|\"apples\""
        --expect 1 "${_search}|\"milk\""
        --expect 1 "${_search}|\"1001\""
        --expect 0 "${_products}|\"1001\""
        --expect 1 "${_search}|\"kale\""
        --expect 2 "${_products}|\"111\",\"2026-05-05\"|\"All\"")
    zelto_add_flow(shop_specials shop-specials.yaml ${_at_0429}
        --expect 3 "${_products}|\"999\",\"2026-05-05\"|\"SP\",\"1\",\"200\""
        --expect 1 "${_search}|\"kale\"")
    zelto_add_flow(shop_faults shop-faults.yaml ${_at_0429}
        --control /_control/fail "{\"operation\": \"subcategorygroups\", \"host\": \"ca\", \"count\": 1, \"mode\": \"soapfault\"}"
        --control /_control/fail "{\"operation\": \"SearchProductsLtd\", \"host\": \"ca\", \"count\": 1, \"mode\": \"close\"}"
        --expect 2 "\"operation\":\"subcategorygroups\""
        --expect 2 "${_search}|\"kale\"")
    zelto_add_flow(offline_browse offline-browse.yaml ${_at_0429} --service-control --expect 1 "\"operation\":\"UpdateOrders\"" --expect 1 "\"operation\":\"subcategories\"|\"1\",\"11\"" --expect-order 1 "^ZC1001 [0-9-]+ P1002 1$" --expect-file answer-cache --forbid demo-pass-1 --forbid zlt-produce-7Qm2Vx9Kp4Ls8Wd3Hn6Jr1Tb5Yc0Fg2E)
    zelto_add_flow(shop_steppers shop-steppers.yaml ${_at_0429}
        --expect 1 "\"operation\":\"UpdateOrders\""
        --expect-order 1 "^ZC1001 2026-05-05 P1002 1$"
        --expect-order 0 "^ZC1001 [0-9-]+ P3528 "
        --forbid demo-pass-1)
    zelto_add_flow(cart_empty cart-empty.yaml ${_at_0429} --forbid new-pass-1)
    zelto_add_flow(catalogue_offline catalogue-offline.yaml ${_at_0429} --service-control
        --expect 1 "\"operation\":\"subcategorygroups\"|\"1\"")
endif()
