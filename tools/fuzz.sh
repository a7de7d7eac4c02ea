#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# tools/fuzz.sh TARGET|all SECONDS
#
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) into
# $BUILD_DIR (default build-fuzz) and runs each for SECONDS with $JOBS workers (default
# 2), one target after another, from its seed corpus in tests/fuzz/corpus. New inputs go
# to $BUILD_DIR/fuzz-work/TARGET/corpus, reports (crash-*, leak-*, timeout-*, oom-*) to
# $BUILD_DIR/fuzz-work/TARGET/reports. With RUNS=N a target stops after N executions in
# all (split over its workers) even before SECONDS; MAX_LEN=N caps the input length.
# Prints, per target, the executions and the reports; exits 1 when any target reported
# something.
#
#   tools/fuzz.sh all 600
#   RUNS=10000000 tools/fuzz.sh fuzz_settings 3600
#   tools/fuzz.sh list 0         # the targets
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ $# -ne 2 ]; then
    sed -n '5,18p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
which=$1
seconds=$2
build=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-2}
runs=${RUNS:-}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -f "$build/build.ninja" ]; then
    CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELTO_FUZZ=ON -DZELTO_BUILD_BENCH=OFF >/dev/null
fi
mapfile -t entries < "$build/fuzz-targets.txt"
targets=()
for e in "${entries[@]}"; do
    name=${e%%:*}
    if [ "$which" = all ] || [ "$which" = list ] || [ "$which" = "$name" ]; then targets+=("$e"); fi
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz target $which; targets: ${entries[*]%%:*}" >&2
    exit 2
fi
if [ "$which" = list ]; then
    printf '%s\n' "${targets[@]%%:*}"
    exit 0
fi
names=("${targets[@]%%:*}")
cmake --build "$build" -j "${BUILD_JOBS:-4}" --target "${names[@]}" >/dev/null

# Reports stop the worker at once; a leak is a report too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen TZ=America/Vancouver LC_ALL=C.UTF-8

status=0
printf '%-22s %14s %8s  %s\n' target executions reports "reports dir"
for e in "${targets[@]}"; do
    name=${e%%:*}
    seeds=$root/tests/fuzz/corpus/${e#*:}
    work=$build/fuzz-work/$name
    mkdir -p "$work/corpus" "$work/reports" "$work/logs"
    rm -f "$work"/logs/fuzz-*.log
    extra=()
    if [ "$name" = fuzz_wsdl ]; then extra+=("$root/tests/unit/data"); fi
    limit=()
    if [ -n "$runs" ]; then limit+=("-runs=$(( (runs + jobs - 1) / jobs ))"); fi
    if [ -n "${MAX_LEN:-}" ]; then limit+=("-max_len=$MAX_LEN"); fi
    before=$(find "$work/reports" -type f | wc -l)
    (cd "$work/logs" && "$build/tests/fuzz/$name" -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" \
        "${limit[@]}" -timeout=25 -print_final_stats=1 -artifact_prefix="$work/reports/" \
        "$work/corpus" "$seeds" "${extra[@]}" >"$work/logs/main.log" 2>&1) || true
    executions=$(cat "$work"/logs/fuzz-*.log 2>/dev/null \
        | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ s += $1 } END { print s + 0 }')
    found=$(( $(find "$work/reports" -type f | wc -l) - before ))
    # A worker that ended without its final figures (killed, crashed hard) is a report.
    ended=$(grep -l '^stat::number_of_executed_units' "$work"/logs/fuzz-*.log 2>/dev/null | wc -l)
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$work"/logs/fuzz-*.log 2>/dev/null \
        || [ "$ended" -lt "$jobs" ]; then
        [ "$found" -gt 0 ] || found=1
    fi
    [ "$found" -eq 0 ] || status=1
    printf '%-22s %14s %8s  %s\n' "$name" "$executions" "$found" "$work/reports"
done
exit $status
