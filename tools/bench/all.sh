#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Every speed and memory figure in one run (see README.md):
#   tools/bench/all.sh [BUILD_DIR]        (default build-rel, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
# Scratch folders of their own, away from whatever else cleans the shared /tmp meanwhile.
TMPDIR=$(mktemp -d "$build/bench-tmp.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

echo "== start-up";              "$here/tools/bench/startup.sh" "$build" 31
echo "== answer to list";        "$build/tests/bench/bench_productlist" 21 2>/dev/null
echo "== WSDL loads of the tour"; "$here/tools/bench/wsdl-requests.sh" "$build"
echo "== peak memory";           "$here/tools/bench/memory.sh" "$build"
echo "== sign-in tap to Home";   "$build/tests/bench/bench_signin" 7 2>/dev/null
echo "== returning customer to Home"; "$here/tools/bench/returning.sh" "$build" 9 2>&1 | grep -v '^dbus-daemon'
echo "== idle screens";          "$here/tools/bench/idle.sh" "$build" "${IDLE_SECONDS:-60}"
echo "== scrolling";             "$here/tools/bench/scroll.sh" "$build" 3
echo "== memory growth";         "$here/tools/bench/growth.sh" "$build"
