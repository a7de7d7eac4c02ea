#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# A returning customer's start against its floor, in one run:
#   tools/bench/returning.sh [BUILD_DIR] [RUNS]      (defaults: build-rel, 9)
# The demo customer signs in once (tests/bench/sign-in-once.yaml, the password in a real
# Secret Service: the script runs itself in scripts/test-session.sh); the storage it leaves
# is copied afresh before each timed run. Timed, offscreen, launch to exit, alternating:
#   the floor  BUILD_DIR/tests/bench/zelto-floor --first-frame-exit
#   the app    BUILD_DIR/app/frame/zelto --home-frame-exit   (the remembered sign-in)
# The app ends right after the first frame that shows Home with the customer's name, the
# calendar and the cart badge, against a zelto-service on loopback. The service's own time
# is the sum of its handling times (handledUs in its request log) of the requests of that
# run. Goal: app <= floor + service + 60 ms (medians). A launch that fetches a service
# description twice fails the run.
# As memory.sh does, the app runs as deployed when the script runs as root: in a mount
# namespace whose /etc/ssl/certs also holds the stand-in's CA, which the TLS layer looks up
# on demand; otherwise (or with TRUST=extra) the CA is the setting extraCaCertificates, which
# makes the app list and parse every system authority at launch.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${ZELTO_RETURNING_SESSION:-}" ]; then
    ZELTO_RETURNING_SESSION=1 exec "$here/scripts/test-session.sh" "$0" "$@"
fi
trust=${TRUST:-}
if [ -z "$trust" ]; then
    trust=extra
    if [ "$(id -u)" = 0 ] && unshare --mount true 2> /dev/null && command -v openssl > /dev/null; then
        trust=system
    fi
fi
build=${1:-$here/build-rel}
runs=${2:-9}
floor=$build/tests/bench/zelto-floor
app=${APP:-$build/app/frame/zelto}
for b in "$floor" "$app" "$build/simulator/zelto-service"; do
    [ -x "$b" ] || { echo "returning.sh: $b is missing; build the targets zelto, zelto-floor and zelto-service" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-returning.XXXXXX")
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
eval "$(ZELTO_SERVICE=$build/simulator/zelto-service "$here/simulator/scripts/run-service.sh" "$work/run")"
service_pid=$ZELTO_SERVICE_PID
log=$work/run/requests.jsonl
ini=$work/run/client.ini
# The app through this wrapper: as deployed, or with the CA as a setting.
if [ "$trust" = system ]; then
    ca=$(sed -n 's/^extraCaCertificates=//p' "$ini")
    cp -a /etc/ssl/certs "$work/certs"
    cp "$ca" "$work/certs/zelto-stand-in.pem"
    ln -s zelto-stand-in.pem "$work/certs/$(openssl x509 -hash -noout -in "$ca").0"
    sed -i '/^extraCaCertificates=/d' "$ini"
    cat > "$work/app" <<WRAP
#!/bin/sh
exec unshare --mount --propagation private sh -c 'mount --bind "\$0" /etc/ssl/certs && exec "\$@"' "$work/certs" "$app" "\$@"
WRAP
    # The floor goes through the same namespace, so that neither pays for it alone.
    sed "s|\"$app\"|\"$floor\"|" "$work/app" > "$work/floor"
    chmod +x "$work/app" "$work/floor"
    app=$work/app
    floor=$work/floor
fi

"$app" --flow "$here/tests/bench/sign-in-once.yaml" --settings "$ini" --storage "$work/signed-in" \
    > "$work/flow.out" 2>&1 || { cat "$work/flow.out" >&2; echo "returning.sh: the sign-in failed" >&2; exit 1; }

time_run() {
    local start end
    start=${EPOCHREALTIME/./}
    "$@" > "$work/out" 2>&1 || { echo "returning.sh: '$*' failed:" >&2; cat "$work/out" >&2; return 1; }
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# One returning launch; prints "total_us service_us".
app_run() {
    local before total
    rm -rf "$work/storage" && cp -a "$work/signed-in" "$work/storage"
    before=$(wc -l < "$log")
    total=$(time_run "$app" --home-frame-exit --settings "$ini" --storage "$work/storage")
    # The service logs a request before it answers, so the chain's lines are all there.
    tail -n +$((before + 1)) "$log" > "$work/run.log"
    # The service descriptions (host, service) this launch fetched.
    awk '/"operation":"wsdl"/ { h = $0; sub(/.*"host":"/, "", h); sub(/".*/, "", h)
        s = $0; sub(/.*"service":"/, "", s); sub(/".*/, "", s); print h, s }' "$work/run.log" | sort > "$work/wsdl.last"
    echo "$total $(sed -n 's/.*"handledUs":\([0-9]*\).*/\1/p' "$work/run.log" | awk '{ s += $1 } END { print s + 0 }')"
}

time_run "$floor" --first-frame-exit > /dev/null
app_run > /dev/null
: > "$work/floor.us"
: > "$work/app.us"
for _ in $(seq "$runs"); do
    time_run "$floor" --first-frame-exit >> "$work/floor.us"
    app_run >> "$work/app.us"
done
# What a launch fetches ahead, its calls find: each service description once.
if [ -n "$(uniq -d "$work/wsdl.last")" ]; then
    echo "returning.sh: a launch fetched a service description more than once:" >&2
    uniq -c "$work/wsdl.last" >&2
    exit 1
fi
f=$(median < "$work/floor.us")
a=$(cut -d' ' -f1 "$work/app.us" | median)
s=$(cut -d' ' -f2 "$work/app.us" | median)
c=$(awk '{ print $1 - $2 }' "$work/app.us" | median)
echo "floor runs (ms): $(awk '{ printf "%.1f ", $1 / 1000 }' "$work/floor.us")"
echo "app runs (ms):   $(awk '{ printf "%.1f ", $1 / 1000 }' "$work/app.us")"
echo "service (ms):    $(awk '{ printf "%.1f ", $2 / 1000 }' "$work/app.us")"
echo "service descriptions per launch: $(wc -l < "$work/wsdl.last") ($(awk '{ print $2 }' "$work/wsdl.last" | paste -sd' '))"
echo "trust: $trust (system: the stand-in's CA among the system's, as deployed; extra: as extraCaCertificates)"
awk -v f="$f" -v a="$a" -v s="$s" -v c="$c" -v n="$runs" 'BEGIN {
    printf "returning customer, launch to Home'"'"'s first frame (name, calendar, cart badge), median of %d: app %.1f ms, floor %.1f ms, service %.1f ms; app - service - floor %.1f ms (goal <= 60)\n",
        n, a / 1000, f / 1000, s / 1000, (c - f) / 1000 }'
