#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# WSDL loads per service in one run of a flow (default: the tour), from the request log:
#   tools/bench/wsdl-requests.sh [BUILD_DIR] [FLOW]     (defaults: build-rel, tests/flows/tour.yaml)
# Runs the flow against a fresh zelto-service with tests/flows/run-flow.sh and counts, per
# service and host, the WSDL GETs and the calls (POSTs). A service is the endpoint path
# without "?wsdl", letter case ignored. Goal: WSDL GETs = services used.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build-rel}
flow=${2:-$here/tests/flows/tour.yaml}

out=$(KEEP_FLOW_DIR=1 QT_QPA_PLATFORM=offscreen \
    "$here/tests/flows/run-flow.sh" "$build/app/frame/zelto" "$build/simulator/zelto-service" "$flow" 2>&1) || {
    printf '%s\n' "$out" >&2
    echo "wsdl-requests.sh: the flow failed" >&2
    exit 1
}
work=$(printf '%s\n' "$out" | sed -n 's/^flow files kept in //p' | tail -n 1)
[ -n "$work" ] && [ -f "$work/run/requests.jsonl" ] || { echo "wsdl-requests.sh: no request log" >&2; exit 1; }
trap 'rm -rf "$work"' EXIT

# One line per request: method host service.
sed -n 's/.*"host":"\([a-z]*\)","method":"\([A-Z]*\)".*"path":"\([^"?]*\)[^"]*".*/\2 \1 \3/p' "$work/run/requests.jsonl" \
    | awk '$3 !~ /^\/images\// && $3 !~ /^\/_control/ { print $1, $2, tolower($3) }' > "$work/requests.txt"

awk '
    { key = $2 " " $3; seen[key] = 1; if ($1 == "GET") wsdl[key]++; else if ($1 == "POST") calls[key]++ }
    END {
        printf "%-5s %-40s %5s %5s\n", "host", "service", "WSDL", "calls"
        for (k in seen) {
            split(k, p, " ")
            printf "%-5s %-40s %5d %5d\n", p[1], p[2], wsdl[k], calls[k]
            if (calls[k] > 0) used++
            total += wsdl[k]
            if (wsdl[k] > 1) twice++
        }
        printf "WSDL requests: %d for %d services used (%d services loaded more than once; goal: equal, 0)\n",
            total, used, twice
    }' "$work/requests.txt"
