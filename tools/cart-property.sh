#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# The long run of the cart's stateful property (tests/service/core/tst_cartproperty.cpp):
# random sequences of cart changes, check-outs under faults, reloads, relaunches,
# roll-overs, sign-outs and service resets against zelto-service, the service's stored
# orders as the oracle. Prints the seed; a failure prints the shrunk sequence and an
# RC_PARAMS="reproduce=..." that replays it.
#
# With --jobs N the runs are split into N shards run side by side, shard i with seed S+i
# and its own zelto-service; each shard's output goes to a log next to the summary.
#
# usage: tools/cart-property.sh [--runs N] [--seed S] [--size N] [--jobs N] [--build DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
runs=20000
seed=$(( $(date +%s%N) % 2147483647 ))
size=12
jobs=1
build=$here/build
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--seed S] [--size N] [--jobs N] [--build DIR]" >&2; exit 2 ;;
    esac
done

test=$build/tests/service/tst_cartproperty
if [ ! -x "$test" ]; then
    echo "$test is missing: build with librapidcheck-dev installed (cmake --build $build --target tst_cartproperty)" >&2
    exit 2
fi
export TZ=America/Vancouver LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
# One test function runs every sequence: no QtTest watchdog for it.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-604800000}

if [ "$jobs" -le 1 ]; then
    echo "cart property: $runs sequences of up to $size steps, seed $seed"
    export RC_PARAMS="seed=$seed max_success=$runs max_size=$size"
    exec "$test"
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/cart-property.XXXXXX")
echo "cart property: $runs sequences of up to $size steps in $jobs shards, seeds $seed..$((seed + jobs - 1)); logs in $logs"
start=$(date +%s)
pids=()
for ((i = 0; i < jobs; i++)); do
    n=$(( runs / jobs + (i < runs % jobs ? 1 : 0) ))
    RC_PARAMS="seed=$((seed + i)) max_success=$n max_size=$size" "$test" > "$logs/shard-$i.log" 2>&1 &
    pids+=("$!")
done
failed=0
for ((i = 0; i < jobs; i++)); do
    status=0
    wait "${pids[$i]}" || status=$?
    n=$(( runs / jobs + (i < runs % jobs ? 1 : 0) ))
    result=$(grep -E '^OK, passed|^Falsifiable|^Gave up' "$logs/shard-$i.log" | head -1 || true)
    echo "shard $i: seed $((seed + i)), $n sequences: ${result:-no result} (exit $status)"
    if [ "$status" -ne 0 ]; then
        failed=$((failed + 1))
        grep -A40 '^Falsifiable' "$logs/shard-$i.log" || tail -20 "$logs/shard-$i.log"
    fi
done
echo "cart property: $runs sequences, $failed failed shards, $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]
