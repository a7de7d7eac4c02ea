#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Builds the app and runs it against the stand-in delivery service on loopback.
# With a display the app opens signed out; without one a short tour runs headless and
# its screenshots are listed. BUILD_DIR (default build) and RUN_DIR (default run) may be set.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelto_ensure_packages

build=${BUILD_DIR:-build}
run=${RUN_DIR:-run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelto zelto-service

mkdir -p "$run"
run=$(cd "$run" && pwd)
service_dir=$run/service
storage=$run/storage
mkdir -p "$service_dir"
service_pid=
stop_service() {
    if [ -n "$service_pid" ]; then
        kill "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
}
trap stop_service EXIT INT TERM

# Starts the service on the given ports; 0 on success, 1 when it did not get ready.
start_service() {
    : > "$service_dir/service.out"
    "$build/simulator/zelto-service" --run-dir "$service_dir" --http-port "$1" --https-port "$2" --quiet \
        > "$service_dir/service.out" 2> "$service_dir/service.err" &
    service_pid=$!
    for _ in $(seq 100); do
        grep -q '^ready ' "$service_dir/service.out" && return 0
        kill -0 "$service_pid" 2>/dev/null || break
        sleep 0.1
    done
    stop_service
    service_pid=
    return 1
}
if ! start_service 18080 18443; then
    echo "Ports 18080/18443 are taken; letting the system pick."
    start_service 0 0 || { cat "$service_dir/service.err" >&2; exit 1; }
fi
ready=$(grep '^ready ' "$service_dir/service.out")
http_port=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' <<< "$ready")
echo "zelto-service is listening: Canadian host 127.0.0.1, US host 127.0.0.2 ($ready)"
echo "Settings for the app: $service_dir/client.ini"

echo
echo "Demo customers (sign in with the e-mail address and the password):"
sed -n 's/^| \(CA\|US\) | \([^|]*\) | `\([^`]*\)` | `\([^`]*\)` |.*/  \3  \4   (\1 host, location \2)/p' simulator/README.md
echo

# Signed out at start: no remembered sign-in from an earlier run.
rm -rf "$storage"
mkdir -p "$storage"
app_args=(--settings "$service_dir/client.ini" --storage "$storage")
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    # No session bus, so no protected credential store: the password stays in memory.
    app_args+=(--memory-credentials)
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$build/app/frame/zelto" "${app_args[@]}"
    exit $?
fi

# No display: hold the first sign-in answer back a moment so the busy overlay shows,
# then take the tour offscreen.
body='{"operation":"GetInfoDeviceDays","host":"any","ms":1500,"count":1}'
exec 3<>"/dev/tcp/127.0.0.1/$http_port"
printf 'POST /_control/delay HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
    "${#body}" "$body" >&3
IFS= read -r -t 5 _ <&3 || true
exec 3>&-

shots=$run/screenshots
rm -rf "$shots"
echo "No display: running the tour headless."
QT_QPA_PLATFORM=offscreen "$build/app/frame/zelto" "${app_args[@]}" --flow tests/flows/tour.yaml --screenshots "$shots"
echo
echo "Screenshots of the tour:"
ls -1 "$shots"/*.png | sed 's/^/  /'
