# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# The screen walk (screen-walk.yaml, checkLayout) as a table of cases: every window size
# in both languages and both themes, at the default and at twice the text size.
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
                    --env WIDTH=${width} --env HEIGHT=${height} --app-arg --language=${language}
                    --app-arg --memory-credentials ${_extra})
        set_tests_properties(walk_${name} PROPERTIES
            ENVIRONMENT "TZ=America/Vancouver;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            LABELS "flows;walk"
            TIMEOUT 300)
    endfunction()

    # Every size, both languages, both themes, both text sizes. The cases hold no keyring
    # (the remembered password stays in memory), so they run side by side.
    foreach(_size 360x640 412x800 800x412 1280x800)
        string(REPLACE "x" ";" _wh ${_size})
        list(GET _wh 0 _w)
        list(GET _wh 1 _h)
        foreach(_lang en fr)
            foreach(_theme light dark)
                foreach(_scale 1 2)
                    set(_name ${_size}_${_lang})
                    if(_theme STREQUAL dark)
                        string(APPEND _name _dark)
                    endif()
                    if(_scale EQUAL 2)
                        string(APPEND _name _2x)
                    endif()
                    zelto_add_walk(${_name} ${_w} ${_h} ${_lang} --theme=${_theme} --fontScale=${_scale})
                endforeach()
            endforeach()
        endforeach()
    endforeach()
endif()
