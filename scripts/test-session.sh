#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   test-session.sh COMMAND [ARG]...
#
# Runs COMMAND inside a private D-Bus session with a freshly unlocked gnome-keyring whose
# files live in a throwaway folder (XDG_DATA_HOME and XDG_RUNTIME_DIR of its own), so a
# test run never reads, unlocks or writes the developer's own login keyring.
set -euo pipefail

private=$(mktemp -d "${TMPDIR:-/tmp}/zelto-test-session.XXXXXX")
trap 'rm -rf "$private"' EXIT
mkdir -p "$private/data" "$private/runtime" "$private/config" "$private/tmp"
chmod 700 "$private/runtime"
export XDG_DATA_HOME=$private/data XDG_RUNTIME_DIR=$private/runtime XDG_CONFIG_HOME=$private/config
# The tests' scratch folders too, so that nothing else that cleans /tmp meets them.
export TMPDIR=$private/tmp

dbus-run-session -- bash -c '
    echo -n test-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    exec "$@"
' _ "$@"
