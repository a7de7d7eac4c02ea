#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# The long run of the cart's stateful property (tests/service/core/tst_cartproperty.cpp):
# random sequences of cart changes, check-outs under faults, reloads and relaunches
# against zelto-service, the service's stored orders as the oracle. Prints the seed; a
# failure prints the shrunk sequence and an RC_PARAMS="reproduce=..." that replays it.
#
# usage: tools/cart-property.sh [--runs N] [--seed S] [--size N] [--build DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
runs=20000
seed=$(( $(date +%s%N) % 2147483647 ))
size=12
build=$here/build
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--seed S] [--size N] [--build DIR]" >&2; exit 2 ;;
    esac
done

test=$build/tests/service/tst_cartproperty
if [ ! -x "$test" ]; then
    echo "$test is missing: build with librapidcheck-dev installed (cmake --build $build --target tst_cartproperty)" >&2
    exit 2
fi
echo "cart property: $runs sequences of up to $size steps, seed $seed"
export TZ=America/Vancouver LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
# One test function runs every sequence: no QtTest watchdog for it.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-604800000}
export RC_PARAMS="seed=$seed max_success=$runs max_size=$size"
exec "$test"
