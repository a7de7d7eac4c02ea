#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Frame times while flinging, with Qt's software renderer, offscreen:
#   tools/bench/scroll.sh [BUILD_DIR] [RUNS]      (defaults: build-rel, 1)
# Runs tests/bench/scroll.yaml against a fresh zelto-service: Home with the calendar, the
# 200 products of a subcategory with their pictures, the cart with 60 more lines, each
# flung for 5 s to its ends and back (Flickable.flick, as a thumb's fling ends). A frame's
# time is the UI thread's busy time from one frame's swap to the next (the time outside the
# event loop's wait: animation, polish, sync and rendering all run on that thread with this
# renderer). Prints frames, median, 99th percentile, maximum and the share over 16.7 ms.
# Goal: at most 1 % of frames over 16.7 ms, none over 50 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
runs=${2:-1}
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software TZ=America/Vancouver LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-scroll.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

printf '%-14s %6s %8s %8s %8s %9s\n' list frames "median" "p99" "max" "> 16.7ms"
for run in $(seq "$runs"); do
    if ! "$here/tests/flows/run-flow.sh" "$build/app/frame/zelto" "$build/simulator/zelto-service" \
        "$here/tests/bench/scroll.yaml" --control /_control/now '{"now": "2026-04-29T10:00:00"}' --control /_control/reset '{}' \
        > "$work/flow.out" 2>&1; then
        cat "$work/flow.out" >&2
        echo "scroll.sh: the flow failed (run $run)" >&2
        exit 1
    fi
    awk '$1 == "frames" {
        bad = ($9 > 50 || $11 > 1) ? "   (over the goal)" : ""
        printf "%-14s %6d %6.2f ms %5.2f ms %5.2f ms %8.2f %%%s\n", $2, $3, $5, $7, $9, $11, bad }' "$work/flow.out"
done
echo "goal: at most 1 % of frames over 16.7 ms, none over 50 ms (software renderer)"
