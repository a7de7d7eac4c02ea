#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Peak memory of a shopping session against the floor's peak, in one run:
#   tools/bench/memory.sh [BUILD_DIR] [FLOW]   (defaults: build-rel, tests/bench/shopping-session.yaml)
# The peak is the process's maximum resident set (GNU time's %M, from the kernel's
# accounting), offscreen. The floor (tests/bench/zelto-floor) is measured up to its first
# frame, when it has everything it shows; the app through the whole flow against a fresh
# zelto-service (tests/flows/run-flow.sh). Goal: app peak <= floor peak + 25 MiB.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
flow=${2:-$here/tests/bench/shopping-session.yaml}
gnutime=/usr/bin/time
[ -x "$gnutime" ] || { echo "memory.sh: needs GNU time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$gnutime" -f %M -o "$work/floor.kib" "$build/tests/bench/zelto-floor" --first-frame-exit > /dev/null 2>&1
# Where the app stands at its own first frame (signed out), for the split.
printf '[General]\ncanServer=127.0.0.1\nusServer=127.0.0.2\nhttpPort=1\nhttpsPort=1\n' > "$work/closed.ini"
"$gnutime" -f %M -o "$work/start.kib" "$build/app/frame/zelto" --first-frame-exit --settings "$work/closed.ini" \
    --storage "$work/storage" --memory-credentials > /dev/null 2>&1

# The app through the flow driver: it launches this wrapper as the app.
cat > "$work/zelto" <<WRAP
#!/bin/sh
exec "$gnutime" -f %M -o "$work/app.kib" "$build/app/frame/zelto" "\$@"
WRAP
chmod +x "$work/zelto"
if ! "$here/tests/flows/run-flow.sh" "$work/zelto" "$build/simulator/zelto-service" "$flow" > "$work/flow.out" 2>&1; then
    cat "$work/flow.out" >&2
    echo "memory.sh: the flow failed" >&2
    exit 1
fi
floor=$(tail -n 1 "$work/floor.kib")
app=$(tail -n 1 "$work/app.kib")
start=$(tail -n 1 "$work/start.kib")
awk -v f="$floor" -v a="$app" -v s="$start" 'BEGIN {
    printf "peak resident memory: app %.1f MiB (shopping session), floor %.1f MiB, app - floor %.1f MiB (goal <= 25)\n",
        a / 1024, f / 1024, (a - f) / 1024
    printf "  of which at the app'"'"'s first frame (sign-in screen): %.1f MiB, %.1f MiB above the floor\n",
        s / 1024, (s - f) / 1024 }'
