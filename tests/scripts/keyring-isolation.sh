#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   keyring-isolation.sh TST_CREDENTIALSTORE
#
# A developer's HOME holds a login keyring with a password of their own. The test session
# of test.sh must pass the real-keyring test regardless and leave that keyring untouched.
set -euo pipefail
tst=$1
here=$(cd "$(dirname "$0")/../.." && pwd)

home=$(mktemp -d "${TMPDIR:-/tmp}/zelto-foreign-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
keyrings=$home/.local/share/keyrings
mkdir -p "$keyrings" "$home/runtime"
chmod 700 "$home/runtime"

# The developer's own keyring, made by gnome-keyring with a password that is not the tests'.
HOME=$home XDG_DATA_HOME= XDG_RUNTIME_DIR=$home/runtime dbus-run-session -- bash -c '
    echo -n "foreign-password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    sleep 0.5
' </dev/null
if [ ! -s "$keyrings/login.keyring" ]; then
    echo "keyring-isolation: gnome-keyring made no login keyring to guard; nothing to test" >&2
    exit 1
fi
before=$(cd "$keyrings" && find . -type f -exec sha256sum {} + | sort)

unset XDG_DATA_HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME DBUS_SESSION_BUS_ADDRESS
HOME=$home "$here/scripts/test-session.sh" "$tst" keychainRoundTrip > "$home/tst.out" 2>&1 || {
    cat "$home/tst.out"
    echo "keyring-isolation: the credential store test failed beside a foreign login keyring"
    exit 1
}
if grep -q '^SKIP' "$home/tst.out"; then
    cat "$home/tst.out"
    echo "keyring-isolation: the real-keyring test was skipped, so it proved nothing"
    exit 1
fi
after=$(cd "$keyrings" && find . -type f -exec sha256sum {} + | sort)
if [ "$before" != "$after" ]; then
    echo "keyring-isolation: the developer's keyring folder was changed:"
    diff <(echo "$before") <(echo "$after") || true
    exit 1
fi
echo "keyring-isolation: passed"
