#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Runs one UI flow of the app against a fresh zelto-service and checks its request log.
#
#   run-flow.sh ZELTO SERVICE FLOW [options]
#     --closed-port        point the app at a port where nothing listens (no service)
#     --service-control    the service gets a control port of its own, which stays up while
#                          /_control/listen closes its ports; the flow finds its address
#                          in ${SERVICE_CONTROL} (for the serviceControl command)
#     --env NAME=VALUE     a ${NAME} value for the flow (${CARD_YEAR} is always given: three
#                          years after this machine's year)
#     --app-arg ARG        one more argument for the app
#     --expect N 'A|B|C'   the request log has exactly N lines holding all of A, B, C
#     --forbid TEXT        TEXT appears nowhere the app leaves it: not in its storage (files
#                          and their names), its output (logs, failure report), its
#                          screenshots' folder (files and their names), nor in the
#                          service's request log (what the app sent, as the service logs
#                          it, analytics requests included)
#     --control PATH JSON  posts JSON to the service's control path first (e.g. /_control/version)
#     --expect-failure     the flow must fail (status 1); the other checks still apply
#     --storage-file NAME TEXT   the app's storage holds NAME with TEXT before the flow
#     --foreign-storage    the storage folder exists already with a file of someone else's
#                          (precious.txt), which must be there unchanged afterwards
#     --expect-file NAME / --expect-no-file NAME   NAME is / is not in the storage afterwards
#     --app-env NAME=VALUE an environment variable for the app only
#     --analytics          the app's page views go to the service too (logged like every
#                          request there, so that --forbid covers them; their number is printed)
#     --expect-order N REGEX  afterwards exactly N of the service's stored order lines
#                          ("CUSTCODE yyyy-MM-dd ITEMCODE QTY") match the extended REGEX
#
# The remembered password goes to the real credential store when a session bus is
# there (test.sh provides one with an unlocked keyring), else to the in-memory store.
set -eu

zelto=$1
service=$2
flow=$3
shift 3

work=$(mktemp -d "${TMPDIR:-/tmp}/zelto-flow.XXXXXX")
service_pid=
cleanup() {
    if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi
    if [ "${KEEP_FLOW_DIR:-}" = "" ]; then rm -rf "$work"; else echo "flow files kept in $work"; fi
}
trap cleanup EXIT INT TERM

closed=0
service_control=0
analytics=0
expect_failure=0
foreign=0
storage=$work/storage
storage_files=$work/storage-files
file_checks=$work/file-checks
app_env=$work/app-env
: > "$storage_files"
: > "$file_checks"
: > "$app_env"
expects=$work/expects
forbids=$work/forbids
controls=$work/controls
order_checks=$work/order-checks
: > "$order_checks"
: > "$expects"
: > "$forbids"
: > "$controls"
set -- "$@" --end
app_args_file=$work/app-args
: > "$app_args_file"
# A card's expiry year that is ahead of any clock a flow pins or the machine has.
printf '%s\n' "-e" "CARD_YEAR=$(( $(date +%Y) + 3 ))" >> "$app_args_file"
while [ "$1" != --end ]; do
    case $1 in
        --closed-port) closed=1; shift ;;
        --service-control) service_control=1; shift ;;
        --expect-failure) expect_failure=1; shift ;;
        --env) printf '%s\n' "-e" "$2" >> "$app_args_file"; shift 2 ;;
        --app-arg) printf '%s\n' "$2" >> "$app_args_file"; shift 2 ;;
        --expect) printf '%s\t%s\n' "$2" "$3" >> "$expects"; shift 3 ;;
        --forbid) printf '%s\n' "$2" >> "$forbids"; shift 2 ;;
        --control) printf '%s\t%s\n' "$2" "$3" >> "$controls"; shift 3 ;;
        --storage-file) printf '%s\t%s\n' "$2" "$3" >> "$storage_files"; shift 3 ;;
        --foreign-storage) foreign=1; shift ;;
        --expect-file) printf 'present\t%s\n' "$2" >> "$file_checks"; shift 2 ;;
        --expect-no-file) printf 'absent\t%s\n' "$2" >> "$file_checks"; shift 2 ;;
        --app-env) printf '%s\n' "$2" >> "$app_env"; shift 2 ;;
        --analytics) analytics=1; shift ;;
        --expect-order) printf '%s\t%s\n' "$2" "$3" >> "$order_checks"; shift 3 ;;
        *) echo "run-flow.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

log=$work/run/requests.jsonl
if [ "$closed" = 1 ]; then
    # Port 1 on loopback: nothing listens, every call is refused.
    mkdir -p "$work/run"
    : > "$log"
    cat > "$work/run/client.ini" <<INI
[General]
canServer=127.0.0.1
usServer=127.0.0.2
httpPort=1
httpsPort=1
produce=zlt-produce-7Qm2Vx9Kp4Ls8Wd3Hn6Jr1Tb5Yc0Fg2E
grocery=zlt-grocery-3Hk8Nw2Pq6Vz9Lm4Rt7Xb1Sd5Jf0Gc8Ay
INI
else
    here=$(cd "$(dirname "$0")/../.." && pwd)
    service_args=
    if [ "$service_control" = 1 ]; then service_args="--control-port 0"; fi
    # shellcheck disable=SC2086
    eval "$(ZELTO_SERVICE=$service "$here/simulator/scripts/run-service.sh" "$work/run" $service_args)"
    service_pid=$ZELTO_SERVICE_PID
    if [ "$service_control" = 1 ]; then
        printf '%s\n' "-e" "SERVICE_CONTROL=http://127.0.0.1:$ZELTO_CONTROL_PORT" >> "$app_args_file"
    fi
    while IFS="$(printf '\t')" read -r path body; do
        exec 3<>"/dev/tcp/127.0.0.1/$ZELTO_HTTP_PORT"
        printf 'POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
            "$path" "${#body}" "$body" >&3
        IFS= read -r -t 5 answer <&3 || answer=
        exec 3>&-
        case $answer in
            *" 200"*) ;;
            *) echo "run-flow.sh: the control request $path was not accepted: $answer"; exit 1 ;;
        esac
    done < "$controls"
fi

if [ -s "$storage_files" ] || [ "$foreign" = 1 ]; then
    mkdir -p "$storage"
    while IFS="$(printf '\t')" read -r name text; do printf '%s' "$text" > "$storage/$name"; done < "$storage_files"
    if [ "$foreign" = 1 ]; then printf 'not the app'"'"'s\n' > "$storage/precious.txt"; fi
fi
while IFS= read -r assignment; do export "${assignment?}"; done < "$app_env"

set --
while IFS= read -r arg; do set -- "$@" "$arg"; done < "$app_args_file"
if [ "$analytics" = 1 ] && [ -n "$service_pid" ]; then
    set -- "$@" --set "analyticsUrl=http://127.0.0.1:$ZELTO_HTTP_PORT/analytics/matomo.php" --set analyticsSite=7
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    set -- "$@" --memory-credentials
fi

status=0
screenshots=${FLOW_SCREENSHOTS:-$work/screenshots}
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$zelto" --flow "$flow" --settings "$work/run/client.ini" \
    --storage "$storage" --screenshots "$screenshots" "$@" \
    > "$work/app.out" 2>&1 || status=$?
cat "$work/app.out"
if [ "$expect_failure" = 1 ]; then
    if [ "$status" != 1 ] || ! grep -q '^FLOW FAILED: ' "$work/app.out"; then
        echo "run-flow.sh: the flow was expected to fail with its report (status $status)"
        exit 1
    fi
elif [ "$status" != 0 ]; then
    echo "run-flow.sh: the flow failed (status $status)"
    KEEP_FLOW_DIR=1
    exit 1
fi

failed=0
if [ "$foreign" = 1 ] && [ "$(cat "$storage/precious.txt" 2>/dev/null)" != "not the app's" ]; then
    echo "run-flow.sh: a storage folder that the flow did not make was changed"
    failed=1
fi
while IFS="$(printf '\t')" read -r want name; do
    if [ "$want" = present ] && [ ! -e "$storage/$name" ]; then
        echo "run-flow.sh: $name is missing from the app's storage"
        failed=1
    elif [ "$want" = absent ] && [ -e "$storage/$name" ]; then
        echo "run-flow.sh: $name is still in the app's storage"
        failed=1
    fi
done < "$file_checks"
while IFS="$(printf '\t')" read -r count patterns; do
    matches=$(cat "$log")
    old_ifs=$IFS
    IFS='|'
    for p in $patterns; do
        matches=$(printf '%s\n' "$matches" | grep -F -- "$p" || true)
    done
    IFS=$old_ifs
    found=$(printf '%s' "$matches" | grep -c . || true)
    if [ "$found" != "$count" ]; then
        echo "run-flow.sh: expected $count request(s) with $patterns, found $found"
        failed=1
    fi
done < "$expects"
if [ -s "$order_checks" ] && [ -n "$service_pid" ]; then
    exec 3<>"/dev/tcp/127.0.0.1/$ZELTO_HTTP_PORT"
    printf 'GET /_control/orders HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
    # The service keeps the connection open: read the headers, then Content-Length bytes.
    length=0
    while IFS= read -r -t 5 header <&3; do
        header=${header%$'\r'}
        [ -z "$header" ] && break
        case $header in [Cc]ontent-[Ll]ength:*) length=${header#*:}; length=${length// /} ;; esac
    done
    head -c "$length" <&3 > "$work/orders.txt" || true
    exec 3>&-
    while IFS="$(printf '\t')" read -r count regex; do
        found=$(grep -cE -- "$regex" "$work/orders.txt" || true)
        if [ "$found" != "$count" ]; then
            echo "run-flow.sh: expected $count stored order line(s) matching $regex, found $found"
            failed=1
        fi
    done < "$order_checks"
    if [ "$failed" != 0 ]; then echo "stored orders:"; cat "$work/orders.txt"; fi
fi
while IFS= read -r text; do
    if grep -rqF -- "$text" "$work/storage" "$work/app.out" "$work/run/requests.jsonl" \
            "${FLOW_SCREENSHOTS:-$work/screenshots}" 2>/dev/null; then
        echo "run-flow.sh: a secret was found in the app's storage, its output or the request log"
        failed=1
    fi
    if find "$work/storage" "$screenshots" -name "*$text*" 2>/dev/null | grep -q .; then
        echo "run-flow.sh: a secret was found in the name of a stored file or a screenshot"
        failed=1
    fi
done < "$forbids"
if [ "$analytics" = 1 ]; then
    echo "run-flow.sh: page views sent: $(grep -c '"path":"/analytics/' "$log" || true)"
fi
if [ "$failed" != 0 ]; then
    echo "request log:"
    cut -c1-300 "$log"
    exit 1
fi
echo "run-flow.sh: passed"
