#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   tools/screenshots.sh [OUT_DIR]
#
# Pictures of the main screens (sign-in, Home, categories, a product list, product
# details, cart, order success, More, card, standing order) in both languages, both
# themes, portrait 412x800 and landscape 800x412, as SCREEN-LANG-THEME-ORIENTATION.png in
# OUT_DIR (default docs/screenshots), each run against its own zelto-service with both
# clocks pinned, offscreen. BUILD_DIR chooses the build (default build).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshots}
zelto=$build/app/frame/zelto
service=$build/simulator/zelto-service
[ -x "$zelto" ] && [ -x "$service" ] || { echo "build zelto and zelto-service first (cmake --build $build)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

themes="light dark"

export TZ=America/Vancouver LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
failed=0
pids=()
for lang in en fr; do
    for theme in $themes; do
        for orientation in portrait landscape; do
            if [ $orientation = portrait ]; then w=412; h=800; else w=800; h=412; fi
            tag=$lang-$theme-$orientation
            (
                FLOW_SCREENSHOTS=$out "$root/scripts/test-session.sh" "$root/tests/flows/run-flow.sh" \
                    "$zelto" "$service" "$root/tests/flows/screenshots.yaml" \
                    --control /_control/now '{"now": "2026-04-29T10:00:00"}' --control /_control/reset '{}' \
                    --env "TAG=$tag" --env "WIDTH=$w" --env "HEIGHT=$h" \
                    --app-arg "--language=$lang" --app-arg "--theme=$theme" --app-arg --fontScale=1 > "$out/.log-$tag" 2>&1
            ) &
            pids+=($!)
            # Four at a time.
            if [ ${#pids[@]} -ge 4 ]; then
                for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
                pids=()
            fi
        done
    done
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for log in "$out"/.log-*; do
    if grep -q "FLOW FAILED" "$log"; then echo "failed: ${log##*/.log-}" >&2; grep -A2 "FLOW FAILED" "$log" >&2; fi
done
rm -f "$out"/.log-* "$out"/failure-step-*.png
echo "$(ls "$out"/*.png 2>/dev/null | wc -l) screenshots in $out ($(du -sh "$out" | cut -f1))"
exit $failed
