#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Installs what the build needs (Debian 12), builds into build/ and runs every test.
# The tests start the stand-in service themselves; the credential-store tests run
# inside a private D-Bus session with an unlocked gnome-keyring of their own
# (scripts/test-session.sh), never the developer's login keyring.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelto_ensure_packages

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
CMAKE_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo})
if [ -n "${CI:-}" ]; then CMAKE_ARGS+=(-DZELTO_WERROR=ON); fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" "${CMAKE_ARGS[@]}"
fi
cmake --build "$BUILD_DIR" -j "$JOBS"

export TZ=America/Vancouver LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
scripts/test-session.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600
