#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Whether memory grows with use, in one run:
#   tools/bench/growth.sh [BUILD_DIR]      (default build-rel)
# Runs tests/bench/visits.yaml against a fresh zelto-service, offscreen: a sign-in, two
# warm-up rounds of tests/bench/visit-round.yaml (every tab, three catalogue levels, a list
# of 200 products with pictures, a product's details, the cart, the deliveries, More and
# three of its screens, forward and back), then 16 rounds (304 screen visits). At the
# hand-overs after the warm-up, half-way and at the end the flow waits on a settled screen
# while the script reads the app's resident memory (VmRSS). Goal: end - warm <= 2 MiB.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-growth.XXXXXX")
flow_pid=
cleanup() {
    [ -n "$flow_pid" ] && kill "$flow_pid" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

handover=$work/handover
mkdir -p "$handover"
ZELTO_FLOW_HANDOVER=$handover "$here/tests/flows/run-flow.sh" "$build/app/frame/zelto" "$build/simulator/zelto-service" \
    "$here/tests/bench/visits.yaml" --control /_control/now '{"now": "2026-04-29T10:00:00"}' --control /_control/reset '{}' \
    > "$work/flow.out" 2>&1 &
flow_pid=$!
for point in warm half end; do
    while [ ! -f "$handover/$point.ready" ]; do
        if ! kill -0 "$flow_pid" 2> /dev/null; then
            cat "$work/flow.out" >&2
            echo "growth.sh: the flow ended before $point" >&2
            exit 1
        fi
        sleep 0.2
    done
    sleep 1
    sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$(cat "$handover/$point.ready")/status" > "$work/$point.kib"
    : > "$handover/$point.done"
done
status=0
wait "$flow_pid" || status=$?
flow_pid=
if [ "$status" != 0 ]; then
    cat "$work/flow.out" >&2
    echo "growth.sh: the flow failed" >&2
    exit 1
fi
awk -v w="$(cat "$work/warm.kib")" -v h="$(cat "$work/half.kib")" -v e="$(cat "$work/end.kib")" 'BEGIN {
    printf "resident memory after the warm-up %.1f MiB, after 152 more visits %.1f MiB, after 304 %.1f MiB: growth %.2f MiB (goal <= 2)\n",
        w / 1024, h / 1024, e / 1024, (e - w) / 1024 }'
