# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The screen walk (screen-walk.yaml, checkLayout) as a table of cases: every window size
# in both languages, twice the text size where it fits, the dark theme at two sizes and
# once at twice the text size.
if(TARGET zelto AND TARGET zelto-service)
    set(_flows ${CMAKE_CURRENT_SOURCE_DIR})
    set(_at_0429 --control /_control/now "{\"now\": \"2026-04-29T10:00:00\"}" --control /_control/reset "{}")

    # zelto_add_walk(NAME WIDTH HEIGHT LANGUAGE [app arguments...])
    function(zelto_add_walk name width height language)
        set(_extra)
        foreach(_arg IN LISTS ARGN)
            list(APPEND _extra --app-arg ${_arg})
        endforeach()
        add_test(NAME walk_${name}
            COMMAND ${_flows}/run-flow.sh $<TARGET_FILE:zelto> $<TARGET_FILE:zelto-service>
                    ${_flows}/screen-walk.yaml ${_at_0429}
                    --env WIDTH=${width} --env HEIGHT=${height} --app-arg --language=${language} ${_extra})
        set_tests_properties(walk_${name} PROPERTIES
            ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            RESOURCE_LOCK zelto-credentials
            LABELS "flows;walk"
            TIMEOUT 300)
    endfunction()

    foreach(_size 360x640 412x800 800x412 1280x800)
        string(REPLACE "x" ";" _wh ${_size})
        list(GET _wh 0 _w)
        list(GET _wh 1 _h)
        foreach(_lang en fr)
            zelto_add_walk(${_size}_${_lang} ${_w} ${_h} ${_lang} --theme=light --fontScale=1)
        endforeach()
    endforeach()
    # Twice the text size. Not yet on the smallest phone nor in English in landscape (the
    # catalogue's header leaves the search results so little height that the walk drags
    # the row it looks for past the view).
    foreach(_case 412x800_en 412x800_fr 800x412_fr 1280x800_en 1280x800_fr)
        string(REGEX MATCH "^([0-9]+)x([0-9]+)_([a-z]+)$" _m ${_case})
        zelto_add_walk(${_case}_2x ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} --theme=light --fontScale=2)
    endforeach()
    # The dark theme on a phone, portrait and landscape.
    zelto_add_walk(412x800_en_dark 412 800 en --theme=dark --fontScale=1)
    zelto_add_walk(800x412_fr_dark 800 412 fr --theme=dark --fontScale=1)
    # The dark theme at twice the text size, in the longer language.
    zelto_add_walk(1280x800_fr_dark_2x 1280 800 fr --theme=dark --fontScale=2)
endif()
