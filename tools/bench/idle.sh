#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# What the main screens cost while nobody touches them, beside a bare Qt Quick window:
#   tools/bench/idle.sh [BUILD_DIR] [SECONDS]      (defaults: build-rel, 60)
# The app runs tests/bench/idle.yaml against a fresh zelto-service, offscreen, with the clock
# free; at each handOver step the flow stops on a settled screen and waits for this script
# without polling (it watches the hand-over folder), so that nothing but the screen itself
# runs in the app. For SECONDS the script then reads, from /proc, of the app's UI thread
# (the main thread):
#   wake-ups  its voluntary context switches (each time it blocked in the event loop and
#             was woken again: a timer, a socket, a frame);
# and of the whole process:
#   CPU       the run time of all its threads (schedstat, nanoseconds),
# both given per minute. The floor (tests/bench/zelto-floor, its first screen) is measured
# the same way first. IDLE_SCREENS="home cart" measures only those screens. Goal per screen: <= 30 wake-ups and <= 20 ms CPU a minute.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
seconds=${2:-60}
only=${IDLE_SCREENS:-} # e.g. "home cart": measure only these (the others pass at once)
floor=$build/tests/bench/zelto-floor
app=$build/app/frame/zelto
service=$build/simulator/zelto-service
for b in "$floor" "$app" "$service"; do
    [ -x "$b" ] || { echo "idle.sh: $b is missing; build the targets zelto, zelto-floor and zelto-service" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-idle.XXXXXX")
flow_pid=
floor_pid=
cleanup() {
    [ -n "$floor_pid" ] && kill "$floor_pid" 2> /dev/null || true
    [ -n "$flow_pid" ] && kill "$flow_pid" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# "switches tid:ns tid:ns ..." of a process: its main thread's voluntary context
# switches, each thread's run time.
sample() {
    local pid=$1 switches t ns out
    switches=$(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$pid/task/$pid/status")
    out=$switches
    for t in /proc/"$pid"/task/*; do
        read -r ns _ < "$t/schedstat" 2> /dev/null && out="$out ${t##*/}:$ns"
    done
    echo "$out"
}

# Prints one line for a process left alone for SECONDS. A thread that ends meanwhile (an
# idle pool thread expires) counts with what it ran until its last sample; a new one whole.
measure() {
    local label=$1 pid=$2 before after
    before=$(sample "$pid")
    sleep "$seconds"
    after=$(sample "$pid")
    awk -v l="$label" -v b="$before" -v a="$after" -v s="$seconds" 'BEGIN {
        nb = split(b, x, " "); na = split(a, y, " ")
        for (i = 2; i <= nb; i++) { split(x[i], p, ":"); was[p[1]] = p[2] }
        cpu = 0
        for (i = 2; i <= na; i++) { split(y[i], p, ":"); cpu += p[2] - ((p[1] in was) ? was[p[1]] : 0) }
        w = (y[1] - x[1]) * 60 / s; c = cpu / 1e6 * 60 / s
        printf "%-18s %8.0f %10.1f%s\n", l, w, c, (w <= 30 && c <= 20) ? "" : "   (over the goal)" }'
}

printf '%-18s %8s %10s   (a minute)\n' "screen" "wake-ups" "CPU ms"
"$floor" > "$work/floor.out" 2>&1 &
floor_pid=$!
sleep 3
measure "floor" "$floor_pid"
kill "$floor_pid" && wait "$floor_pid" 2> /dev/null || true
floor_pid=

handover=$work/handover
mkdir -p "$handover"
ZELTO_FLOW_HANDOVER=$handover "$here/tests/flows/run-flow.sh" "$app" "$service" "$here/tests/bench/idle.yaml" \
    --service-control > "$work/flow.out" 2>&1 &
flow_pid=$!
screens=$(sed -n 's/^- handOver: *//p' "$here/tests/bench/idle.yaml")
for screen in $screens; do
    while [ ! -f "$handover/$screen.ready" ]; do
        if ! kill -0 "$flow_pid" 2> /dev/null; then
            cat "$work/flow.out" >&2
            echo "idle.sh: the flow ended before the screen $screen" >&2
            exit 1
        fi
        sleep 0.2
    done
    # The flow paused for the transitions before it said ready; one more second for the
    # frames of a fading scroll bar and the like.
    if [ -z "$only" ] || [[ " $only " == *" $screen "* ]]; then
        sleep 1
        measure "$screen" "$(cat "$handover/$screen.ready")"
    fi
    : > "$handover/$screen.done"
done
status=0
wait "$flow_pid" || status=$?
flow_pid=
if [ "$status" != 0 ]; then
    cat "$work/flow.out" >&2
    echo "idle.sh: the flow failed" >&2
    exit 1
fi
echo "goal per screen: <= 30 wake-ups and <= 20 ms CPU a minute (wake-ups: the UI thread's voluntary context switches; CPU: all threads)"
