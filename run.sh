#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
# Builds the app and runs it against the stand-in delivery service.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
zelto_ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "The app itself is not built yet; only the libraries and tests are."
