#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Start-up against its floor, in one run:
#   tools/bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build-rel, 9)
# APP=path times another build of the app against the same floor (e.g. a baseline).
# Times, offscreen, the whole process from launch to exit of
#   the floor  BUILD_DIR/tests/bench/zelto-floor --first-frame-exit
#   the app    BUILD_DIR/app/frame/zelto --first-frame-exit   (fresh storage: signed out)
# Both end right after the first frame that shows their sign-in button, without teardown,
# so launch-to-exit is launch-to-first-frame, dynamic loading included. The runs alternate
# (floor, app, floor, ...) so that both see the same machine; the medians and their ratio
# are printed. Build with -DCMAKE_BUILD_TYPE=Release for meaningful figures.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
runs=${2:-9}
floor=$build/tests/bench/zelto-floor
app=${APP:-$build/app/frame/zelto}
for b in "$floor" "$app"; do
    [ -x "$b" ] || { echo "startup.sh: $b is missing; build the targets zelto and zelto-floor" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Loopback port 1: nothing listens, nothing waits for a name lookup.
cat > "$work/client.ini" <<INI
[General]
canServer=127.0.0.1
usServer=127.0.0.2
httpPort=1
httpsPort=1
INI
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Microseconds from launch to exit of one run; fails when the run does not end with 0.
time_run() {
    local start end
    start=${EPOCHREALTIME/./}
    "$@" > "$work/out" 2>&1 || { echo "startup.sh: '$*' failed:" >&2; cat "$work/out" >&2; return 1; }
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# One untimed run of each first: the files come into the page cache.
time_run "$floor" --first-frame-exit > /dev/null
rm -rf "$work/storage"
time_run "$app" --first-frame-exit --settings "$work/client.ini" --storage "$work/storage" --memory-credentials > /dev/null

: > "$work/floor.us"
: > "$work/app.us"
for _ in $(seq "$runs"); do
    time_run "$floor" --first-frame-exit >> "$work/floor.us"
    rm -rf "$work/storage"
    time_run "$app" --first-frame-exit --settings "$work/client.ini" --storage "$work/storage" \
        --memory-credentials >> "$work/app.us"
done
f=$(median < "$work/floor.us")
a=$(median < "$work/app.us")
echo "floor runs (ms): $(awk '{ printf "%.1f ", $1 / 1000 }' "$work/floor.us")"
echo "app runs (ms):   $(awk '{ printf "%.1f ", $1 / 1000 }' "$work/app.us")"
awk -v f="$f" -v a="$a" -v n="$runs" 'BEGIN {
    printf "start-up to the sign-in screen'"'"'s first frame, median of %d: app %.1f ms, floor %.1f ms, ratio %.2f (goal <= 1.30)\n", n, a / 1000, f / 1000, a / f }'
