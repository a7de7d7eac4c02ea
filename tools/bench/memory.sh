#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Peak memory of a shopping session against the floor's peak, in one run:
#   tools/bench/memory.sh [BUILD_DIR] [FLOW] [RUNS]
#   (defaults: build-rel, tests/bench/shopping-session.yaml, 3)
# The peak is the process's maximum resident set (GNU time's %M, from the kernel's
# accounting), offscreen. The floor (tests/bench/zelto-floor) is measured up to its first
# frame, when it has everything it shows; the app through the whole flow against a fresh
# zelto-service (tests/flows/run-flow.sh). Goal: app peak <= floor peak + 25 MiB.
#
# The app is measured as deployed, where the service's certificate chains to one of the
# system's authorities, which the TLS layer looks up on demand: run as root, the app runs in
# a mount namespace of its own whose /etc/ssl/certs also holds the stand-in's throwaway CA
# (nothing changes outside that process). The stand-in's own way, its CA given as the
# setting extraCaCertificates, makes the TLS layer list and parse every system authority
# (about 3 MiB more); that figure is printed too, and is the only one without root.
#
# The remembered password stays in the in-memory store for the figure held against the
# goal: a phone's protected store lives in a system service, outside the app, whereas the
# desktop's Secret Service client (libsecret over GIO, with libgcrypt) is loaded into the app
# itself. The figure with that client is printed beside it, run in scripts/test-session.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
flow=${2:-$here/tests/bench/shopping-session.yaml}
# A peak varies by about a MiB from run to run: the figure is the median of RUNS runs of
# the floor and of the app, taken in turn.
runs=${3:-3}
gnutime=/usr/bin/time
[ -x "$gnutime" ] || { echo "memory.sh: needs GNU time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Where the app stands at its own first frame (signed out), for the split.
printf '[General]\ncanServer=127.0.0.1\nusServer=127.0.0.2\nhttpPort=1\nhttpsPort=1\n' > "$work/closed.ini"
"$gnutime" -f %M -o "$work/start.kib" "$build/app/frame/zelto" --first-frame-exit --settings "$work/closed.ini" \
    --storage "$work/storage" --memory-credentials > /dev/null 2>&1

# The app through the flow driver, which launches this wrapper as the app; with "system"
# the wrapper gives the app a certificate store that trusts the stand-in's CA and settings
# without extraCaCertificates.
cat > "$work/zelto" <<'WRAP'
#!/bin/sh
set -eu
if [ "$MEMORY_TRUST" = system ]; then
    settings=
    prev=
    for a in "$@"; do
        [ "$prev" = --settings ] && settings=$a
        prev=$a
    done
    ca=$(sed -n 's/^extraCaCertificates=//p' "$settings")
    certs=$MEMORY_WORK/certs
    rm -rf "$certs" && cp -a /etc/ssl/certs "$certs"
    cp "$ca" "$certs/zelto-stand-in.pem"
    ln -s zelto-stand-in.pem "$certs/$(openssl x509 -hash -noout -in "$ca").0"
    sed -i '/^extraCaCertificates=/d' "$settings"
    exec unshare --mount --propagation private sh -c \
        'mount --bind "$0" /etc/ssl/certs && exec "$@"' "$certs" \
        "$MEMORY_TIME" -f %M -o "$MEMORY_WORK/app-$MEMORY_RUN.kib" "$MEMORY_APP" "$@"
fi
exec "$MEMORY_TIME" -f %M -o "$MEMORY_WORK/app-$MEMORY_RUN.kib" "$MEMORY_APP" "$@"
WRAP
chmod +x "$work/zelto"
export MEMORY_WORK=$work MEMORY_TIME=$gnutime MEMORY_APP=$build/app/frame/zelto
trust=extra
if [ "$(id -u)" = 0 ] && unshare --mount true 2> /dev/null && command -v openssl > /dev/null; then
    trust=system
fi
# run NAME TRUST [PREFIX...]: the flow once; the app's peak goes to app-NAME.kib.
run() {
    local name=$1 mode=$2
    shift 2
    # The flow pins the app's clock to 2026-04-29 10:00; the stand-in's goes with it.
    if ! MEMORY_RUN=$name MEMORY_TRUST=$mode "$@" "$here/tests/flows/run-flow.sh" "$work/zelto" \
        "$build/simulator/zelto-service" "$flow" \
        --control /_control/now '{"now": "2026-04-29T10:00:00"}' --control /_control/reset '{}' \
        $credentials > "$work/flow.out" 2>&1; then
        cat "$work/flow.out" >&2
        echo "memory.sh: the flow failed ($name)" >&2
        exit 1
    fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
credentials="--app-arg --memory-credentials"
for i in $(seq "$runs"); do
    "$gnutime" -f %M -o "$work/floor-$i.kib" "$build/tests/bench/zelto-floor" --first-frame-exit > /dev/null 2>&1
    run "main-$i" "$trust"
done
[ "$trust" = system ] && run extra extra
keyring=
if command -v gnome-keyring-daemon > /dev/null && command -v dbus-run-session > /dev/null; then
    credentials=
    run keyring "$trust" "$here/scripts/test-session.sh"
    keyring=$(tail -n 1 "$work/app-keyring.kib")
fi
last() { for f in "$@"; do tail -n 1 "$f"; done; }
floor=$(last "$work"/floor-*.kib | median)
app=$(last "$work"/app-main-*.kib | median)
spread=$(paste -d ' ' <(last "$work"/floor-*.kib) <(last "$work"/app-main-*.kib) |
    awk '{ sep = NR > 1 ? ", " : ""; printf "%s%.1f", sep, ($2 - $1) / 1024 }')
start=$(tail -n 1 "$work/start.kib")
if [ "$trust" = system ]; then
    extra=$(tail -n 1 "$work/app-extra.kib")
    how="the service's CA among the system's; the remembered password in memory"
else
    extra=$app
    how="the service's CA as extraCaCertificates: not root, so no store of its own; the remembered password in memory"
fi
awk -v f="$floor" -v a="$app" -v s="$start" -v e="$extra" -v k="$keyring" -v how="$how" \
    -v runs="$runs" -v spread="$spread" 'BEGIN {
    printf "peak resident memory: app %.1f MiB (shopping session), floor %.1f MiB, app - floor %.1f MiB (goal <= 25)\n",
        a / 1024, f / 1024, (a - f) / 1024
    printf "  medians of %d runs; app - floor in each run: %s MiB\n", runs, spread
    printf "  trust: %s\n", how
    printf "  with the CA as extraCaCertificates (every system authority listed): app %.1f MiB, %.1f MiB above the floor\n",
        e / 1024, (e - f) / 1024
    if (k != "")
        printf "  with the desktop'"'"'s Secret Service client holding the remembered password (libsecret, GIO): app %.1f MiB, %.1f MiB above the floor\n",
            k / 1024, (k - f) / 1024
    printf "  of which at the app'"'"'s first frame (sign-in screen): %.1f MiB, %.1f MiB above the floor\n",
        s / 1024, (s - f) / 1024 }'
