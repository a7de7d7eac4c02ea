# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Order again and favourites, each against its own zelto-service on Wednesday 2026-04-29.
if(TARGET zelto AND TARGET zelto-service AND COMMAND zelto_add_flow)
    set(_lookup "\"operation\":\"GetProductsLtd\"|\"999\"")
    set(_update "\"operation\":\"UpdateOrders\"")
    zelto_add_flow(order_again_deliveries order-again-deliveries.yaml ${_at_0429} --service-control
        --control /_control/delay "{\"operation\": \"GetProductsLtd\", \"host\": \"any\", \"count\": 4, \"ms\": 6000}"
        --expect 2 "${_lookup}|\"2026-04-30\",\"P8012\",\"1\",\"1\""
        --expect 1 "${_update}"
        --expect-order 1 "^ZC1002 2026-04-30 P1010 4$"
        --expect-order 1 "^ZC1002 2026-04-30 P2008 4$"
        --expect-order 0 "^ZC1002 2026-04-30 (P3528|P8012) "
        --expect-order 1 "^ZC1002 2026-04-23 P8012 1$")
    zelto_add_flow(order_again_offline order-again-offline.yaml ${_at_0429} --service-control
        --expect 1 "${_lookup}|\"2026-05-05\",\"P2001\",\"1\",\"1\""
        --expect 0 "${_update}")
    set(_dana "<favourites><customer>ZC1001</customer><product><code>P2008</code><name>Free-run Brown Eggs</name></product><product><code>P8012</code><name>Pumpkin Spice Granola (seasonal)</name></product></favourites>")
    zelto_add_flow(favourites favourites.yaml ${_at_0429} --service-control
        --storage-file favourites-ZC1001.xml "${_dana}"
        --storage-file favourites-ZC1002.xml "${_dana}"
        --expect-file favourites-ZC1001.xml
        --expect-no-file favourites-ZC1002.xml
        --expect 0 "${_update}")
endif()
if(TARGET zelto AND TARGET zelto-service AND COMMAND zelto_add_flow)
    zelto_add_flow(order_again_french order-again-french.yaml ${_at_0429} --app-env LC_ALL= --app-env LANG=fr_CA.UTF-8
        --expect 0 "\"operation\":\"UpdateOrders\"")
endif()
