#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Starts zelto-service on ports the system picks, waits until it is ready and prints
#   ZELTO_SERVICE_PID=<pid>
#   ZELTO_HTTP_PORT=<port>
#   ZELTO_HTTPS_PORT=<port>
#   ZELTO_CLIENT_INI=<RUNDIR>/client.ini
# and ZELTO_CONTROL_PORT=<port> when --control-port is among the service options,
# so that a caller can `eval "$(run-service.sh RUNDIR)"`. Stop it with `kill $ZELTO_SERVICE_PID`.
# The service binary is $ZELTO_SERVICE, else build-sim/simulator/zelto-service, else build/simulator/zelto-service.
# Extra arguments after RUNDIR are passed to the service (for example --now 2026-03-03T10:00:00).
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 RUNDIR [service options...]" >&2
    exit 2
fi
rundir=$1
shift
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${ZELTO_SERVICE:-}
if [ -z "$bin" ]; then
    for candidate in "$here/build-sim/simulator/zelto-service" "$here/build/simulator/zelto-service"; do
        if [ -x "$candidate" ]; then
            bin=$candidate
            break
        fi
    done
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
    echo "$0: zelto-service not found; build it or set ZELTO_SERVICE" >&2
    exit 1
fi

mkdir -p "$rundir"
rundir=$(cd "$rundir" && pwd)
out="$rundir/service.out"
: > "$out"
"$bin" --run-dir "$rundir" --http-port 0 --https-port 0 --quiet "$@" > "$out" 2> "$rundir/service.err" &
pid=$!

tries=0
while ! grep -q '^ready ' "$out" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$0: zelto-service exited before it was ready:" >&2
        cat "$rundir/service.err" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ]; then
        echo "$0: zelto-service did not become ready" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

line=$(grep '^ready ' "$out" | head -n 1)
http=$(echo "$line" | sed -n 's/.*http=\([0-9]*\).*/\1/p')
https=$(echo "$line" | sed -n 's/.*https=\([0-9]*\).*/\1/p')
echo "ZELTO_SERVICE_PID=$pid"
echo "ZELTO_HTTP_PORT=$http"
echo "ZELTO_HTTPS_PORT=$https"
echo "ZELTO_CLIENT_INI=$rundir/client.ini"
control=$(echo "$line" | sed -n 's/.*control=\([0-9]*\).*/\1/p')
if [ -n "$control" ]; then echo "ZELTO_CONTROL_PORT=$control"; fi
