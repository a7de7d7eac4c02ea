#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
#   with-notification-recorder.sh RECORDER RECORD SUMMARY -- COMMAND [ARG]...
#
# Runs COMMAND while RECORDER serves desktop notifications on the session bus and taps
# each one. Afterwards RECORD (the calls it got, as JSON) must hold one Notify from the
# app whose summary is SUMMARY.
set -eu

recorder=$1
record=$2
summary=$3
shift 3
[ "${1:-}" = "--" ] && shift

rm -f "$record"
"$recorder" --out "$record" --tap &
recorder_pid=$!
trap 'kill "$recorder_pid" 2>/dev/null || true; wait "$recorder_pid" 2>/dev/null || true' EXIT
# The record is there ("[]") once the recorder holds the service's name.
for _ in $(seq 100); do
    [ -s "$record" ] && break
    kill -0 "$recorder_pid" 2>/dev/null || { echo "the notification recorder did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$record" ] || { echo "the notification recorder did not take the bus name" >&2; exit 1; }

"$@"

python3 - "$record" "$summary" <<'PY'
import json, sys
calls = json.load(open(sys.argv[1]))
notes = [c for c in calls if c.get("member") == "Notify"]
if len(notes) != 1:
    sys.exit("wanted one notification, got %d: %s" % (len(notes), json.dumps(calls)))
n = notes[0]
if n["summary"] != sys.argv[2] or n["app_name"] != "Zelto Mobile" or n["actions"][0] != "default":
    sys.exit("not the reminder: %s" % json.dumps(n))
print("notification as received: %s" % sys.argv[1])
PY
