#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   tools/any-date.sh [--build DIR] [--jobs N] [--only LABEL]... [-- CTEST-ARGS...]
#
# Runs the test suite (ctest inside scripts/test-session.sh, as test.sh does) under a
# faked system clock at each moment of the table below, and prints one line a moment:
# the moment, the tests run and the tests failed by name. Each process of a run (ctest,
# every test, the app, the stand-in service, the bus and the keyring) starts at the
# moment and its clock runs on from there. Each run's output is kept in
# DIR/any-date/LABEL.log. Exits 1 when a run failed a test.
#
# The clock is faked by libfaketime (Debian package faketime, installed when missing).
# Its monotonic clock is faked too, by the same offset: with FAKETIME_DONT_FAKE_MONOTONIC
# libfaketime 0.9.10 fails Python's sleep (EINVAL) and now and then corrupts the heap of a
# threaded program at exit.
# Moments are given in UTC so that the hour repeated in autumn is named without doubt.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
jobs=$(nproc)
only=()
ctest_args=()
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --only) only+=("$2"); shift 2 ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "usage: tools/any-date.sh [--build DIR] [--jobs N] [--only LABEL]... [-- CTEST-ARGS...]" >&2; exit 2 ;;
    esac
done

# label, moment in UTC, what it is (local time is America/Vancouver, as in test.sh)
moments=(
    "year-end-cutoff|2029-12-31 23:09:00|Monday 31 December 2029, 15:09 PST: a minute before the cut-off of a Tuesday delivery, on the last day of a year"
    "spring-before|2027-03-14 09:59:00|Sunday 14 March 2027, 01:59 PST: the minute before the spring change"
    "spring-after|2027-03-14 10:00:00|Sunday 14 March 2027, 03:00 PDT: the minute after the spring change"
    "autumn-before|2027-11-07 08:59:00|Sunday 7 November 2027, 01:59 PDT: the minute before the autumn change"
    "autumn-after|2027-11-07 09:00:00|Sunday 7 November 2027, 01:00 PST: the minute after the autumn change (the hour repeated)"
    "leap-day|2028-02-29 18:00:00|Tuesday 29 February 2028, 10:00 PST: a leap day, itself a delivery day"
    "sunday|2027-01-03 20:00:00|Sunday 3 January 2027, 12:00 PST: the first day of an order week"
    "saturday-evening|2027-01-10 04:30:00|Saturday 9 January 2027, 20:30 PST: the last evening of an order week"
    "new-year|2028-01-01 08:00:00|Saturday 1 January 2028, 00:00 PST: the first minute of a year"
)

libfaketime=
find_libfaketime() {
    libfaketime=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketime\.so\.1$' || true)
}
find_libfaketime
if [ -z "$libfaketime" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "any-date.sh needs libfaketime: sudo apt-get install -y faketime" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends faketime >/dev/null
    find_libfaketime
fi

logs=$build/any-date
mkdir -p "$logs"
if ! { [ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; } \
        > "$logs/build.log" 2>&1 || ! cmake --build "$build" -j "$jobs" >> "$logs/build.log" 2>&1; then
    tail -n 40 "$logs/build.log"
    echo "any-date.sh: the build failed, see $logs/build.log" >&2
    exit 1
fi

export TZ=America/Vancouver LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
failed_runs=0
ran=0
for row in "${moments[@]}"; do
    IFS='|' read -r label utc what <<<"$row"
    if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qxF "$label"; then continue; fi
    ran=$((ran + 1))
    epoch=$(date -u -d "$utc" +%s)
    log=$logs/$label.log
    status=0
    LD_PRELOAD=$libfaketime FAKETIME_FMT=%s FAKETIME="@$epoch" \
        scripts/test-session.sh ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 \
        "${ctest_args[@]}" > "$log" 2>&1 || status=$?
    seen=$(LD_PRELOAD=$libfaketime FAKETIME_FMT=%s FAKETIME="@$epoch" date '+%F %H:%M %Z')
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -z "$summary" ]; then
        echo "$seen ($label): no test summary (ctest status $status), see $log"
        failed_runs=$((failed_runs + 1))
        continue
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    failed=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    names=$(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p' | paste -sd ' ' -)
    line="$seen ($label): $total run, $failed failed"
    [ -n "$names" ] && line="$line: $names"
    echo "$line    [$what]"
    if [ "$failed" != 0 ] || [ "$status" != 0 ]; then failed_runs=$((failed_runs + 1)); fi
done
if [ "$ran" = 0 ]; then
    echo "any-date.sh: no moment of the table is labelled ${only[*]}" >&2
    exit 2
fi
[ "$failed_runs" = 0 ]
