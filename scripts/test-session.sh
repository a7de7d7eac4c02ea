#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   test-session.sh COMMAND [ARG]...
#
# Runs COMMAND inside a private D-Bus session with a freshly unlocked gnome-keyring whose
# files live in a throwaway folder (XDG_DATA_HOME, XDG_RUNTIME_DIR and HOME of its own), so
# a test run never reads, unlocks or writes the developer's own login keyring or files, nor
# those of another run going on at the same time.
set -euo pipefail

private=$(mktemp -d "${TMPDIR:-/tmp}/zelto-test-session.XXXXXX")
trap 'rm -rf "$private"' EXIT
mkdir -p "$private/data" "$private/runtime" "$private/config" "$private/tmp" "$private/home"
chmod 700 "$private/runtime"
export XDG_DATA_HOME=$private/data XDG_RUNTIME_DIR=$private/runtime XDG_CONFIG_HOME=$private/config
# Qt's test mode keeps the tests' storage under ~/.qttest whatever XDG_DATA_HOME says: a
# home of its own, so that two runs at once (a sweep beside a developer's run) never share it.
export HOME=$private/home
# The tests' scratch folders too, so that nothing else that cleans /tmp meets them.
export TMPDIR=$private/tmp

dbus-run-session -- bash -c '
    echo -n test-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    exec "$@"
' _ "$@"
