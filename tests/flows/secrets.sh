#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# secrets.sh ZELTO SERVICE
#
# Runs the flows that type passwords and card numbers, each against a fresh stand-in
# service with page views going to it, and checks with run-flow.sh --forbid that no
# secret is left in the app's storage, its output (logs, failure reports), the names of
# its screenshots or anything it sent (the service's request log, analytics requests
# included). The secrets: every password of the stand-in's customers, every PASSWORD a
# flow file types and every card NUMBER, as typed and as digits only. A typed password
# that is an ordinary word ("short") is left out: the app's own texts may hold it.
set -u
zelto=$1
service=$2
here=$(cd "$(dirname "$0")" && pwd)

typed() { sed -n "s/^ *$1: *\"\\{0,1\\}\\([^\"\$]*\\)\"\\{0,1\\} *\$/\\1/p" "$here"/*.yaml; }
secrets=$( { sed -n 's/.*"password": *"\([^"]*\)".*/\1/p' "$here/../../simulator/fixture/fixture.json"
             typed PASSWORD
             typed NUMBER
             typed NUMBER | tr -d ' -'; } | sort -u)
forbid=()
while IFS= read -r s; do
    case $s in *[0-9-]*) [ ${#s} -ge 8 ] && forbid+=(--forbid "$s") ;; esac
done <<< "$secrets"
if [ ${#forbid[@]} -lt 10 ]; then
    echo "secrets.sh: only $(( ${#forbid[@]} / 2 )) secrets found; the fixture or the flows moved?"
    exit 1
fi

# One folder for every flow's screenshots: each run checks all names so far.
screens=$(mktemp -d "${TMPDIR:-/tmp}/zelto-secrets.XXXXXX")
trap 'rm -rf "$screens"' EXIT
export FLOW_SCREENSHOTS=$screens

# flow file, then run-flow.sh options of its own
rows=(
    "signin-canadian.yaml"
    "signin-us.yaml"
    "remembered-signin.yaml"
    "wrong-password.yaml"
    "checkout-new-customer.yaml"
    "card-checks.yaml"
    "card-order-refused.yaml"
    "more-delivery-and-card.yaml"
    "failure-report.yaml --expect-failure"
    "tour.yaml"
)
failed=0
views=0
for row in "${rows[@]}"; do
    read -r -a words <<< "$row"
    flow=${words[0]}
    out=$("$here/run-flow.sh" "$zelto" "$service" "$here/$flow" --analytics "${forbid[@]}" "${words[@]:1}" 2>&1)
    status=$?
    n=$(printf '%s\n' "$out" | sed -n 's/^run-flow.sh: page views sent: //p')
    views=$(( views + ${n:-0} ))
    if [ $status -eq 0 ]; then
        echo "PASS $flow"
    else
        echo "FAIL $flow"
        printf '%s\n' "$out" | grep -E '^run-flow.sh|^FLOW FAILED|^ +[0-9]+ "path"' | sed 's/^/    /'
        failed=1
    fi
done
echo "secrets checked: $(( ${#forbid[@]} / 2 )), flows: ${#rows[@]}, page views: $views," \
    "screenshots: $(find "$screens" -type f | wc -l)"
if [ "$views" -eq 0 ]; then
    echo "secrets.sh: no page view was sent, so the analytics requests went unchecked"
    failed=1
fi
exit $failed
