#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
#
# Kills the app with SIGKILL at random moments of a shopping flow against zelto-service,
# relaunches it on the same storage each time and checks, after every kill:
#   1. every cart change the screen showed at least 0.5 s before the kill is in cart.xml
#      (and the relaunch offers it back: the next run's flow waits for the offer and takes it);
#   2. cart.xml and user.xml are whole: well-formed and of the form the app reads back.
# Prints the seed; the same seed gives the same moments and quantities.
#
# usage: tools/killtest.sh [--kills N] [--seed S] [--max-delay SECONDS] [--budget SECONDS]
#                          [--build DIR | --app ZELTO --service ZELTO_SERVICE]
# Run it where the remembered sign-in survives a relaunch (a session bus with an unlocked
# keyring): scripts/test-session.sh tools/killtest.sh
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
kills=50
seed=$(( $(date +%s%N) % 32768 ))
max_delay=9
budget=900
build=$here/build
zelto=
service=
while [ $# -gt 0 ]; do
    case $1 in
        --kills) kills=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --max-delay) max_delay=$2; shift 2 ;;
        --budget) budget=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --app) zelto=$2; shift 2 ;;
        --service) service=$2; shift 2 ;;
        *) echo "usage: $0 [--kills N] [--seed S] [--max-delay SECONDS] [--budget SECONDS] [--build DIR] [--app PATH] [--service PATH]" >&2; exit 2 ;;
    esac
done
[ -n "$zelto" ] || zelto=$(find "$build" -maxdepth 3 -type f -name zelto -perm -u+x | head -n 1)
[ -n "$service" ] || service=$build/simulator/zelto-service
if [ -z "$zelto" ] || [ ! -x "$zelto" ]; then echo "killtest: no zelto in $build" >&2; exit 2; fi
command -v python3 > /dev/null || { echo "killtest: python3 is needed for the file checks" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "killtest: seed $seed, $kills kills, delays up to ${max_delay}s"
RANDOM=$seed

work=$(mktemp -d)
service_pid=
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
    if [ -n "$service_pid" ]; then kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; fi
    # KILLTEST_KEEP=DIR keeps the flows, outputs and storage there for a look afterwards.
    if [ -n "${KILLTEST_KEEP:-}" ]; then rm -rf "$KILLTEST_KEEP"; cp -r "$work" "$KILLTEST_KEEP"; echo "killtest: kept in $KILLTEST_KEEP"; fi
    rm -rf "$work"
}
trap cleanup EXIT

eval "$(ZELTO_SERVICE=$service "$here/simulator/scripts/run-service.sh" "$work/run")"
service_pid=$ZELTO_SERVICE_PID
storage=$work/storage

# The stand-in at the flows' moment, its fixture rebuilt for it.
control() {
    local answer
    exec 3<>"/dev/tcp/127.0.0.1/$ZELTO_HTTP_PORT"
    printf 'POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
        "$1" "${#2}" "$2" >&3
    IFS= read -r -t 5 answer <&3 || answer=
    exec 3>&-
    case $answer in
        *" 200"*) ;;
        *) echo "killtest: the control request $1 was not accepted: $answer" >&2; exit 2 ;;
    esac
}
control /_control/now '{"now": "2026-04-29T10:00:00"}'
control /_control/reset '{}'

# The open order of 5 May: product and ordered quantity (a line without an unsent change
# is not in cart.xml, so its wanted quantity is the ordered one).
items=(P1004 P1012 P2008 P3005)
ordered="P1004=6 P1012=1 P2008=1 P3005=1"

# Writes the flow of run $1: sign in (first run) or relaunch, take an offered cart, then
# a run of quantity changes with pauses of one or two animation waits.
write_flow() {
    local run=$1 offered=$2 flow=$work/flow-$1.yaml
    {
        echo "---"
        echo "- setClock: \"2026-04-29T10:00:00\""
        if [ "$run" = 1 ]; then
            echo "- runFlow: $here/tests/flows/welcome-start.yaml"
        else
            echo "- launchApp"
            if [ ! -e "$storage/user.xml" ]; then
                echo "- runFlow: $here/tests/flows/sign-in-with.yaml"
            fi
            if [ "$offered" = 1 ]; then
                echo "- extendedWaitUntil: {visible: {id: alertCachedCart}, timeout: 20000}"
                echo "- tapOn: {id: viewChanges}"
            fi
            echo "- extendedWaitUntil: {notVisible: {id: busyIndicatorAlert}, timeout: 20000}"
            echo "- waitForAnimationToEnd"
        fi
        for _ in $(seq 1 40); do
            echo "- setCartQty: {item: ${items[RANDOM % ${#items[@]}]}, qty: $((RANDOM % 10)), date: 2026-05-05}"
            for _ in $(seq 0 $((RANDOM % 2))); do echo "- waitForAnimationToEnd"; done
        done
    } > "$flow"
    echo "$flow"
}

survived=0
attempts=0
offered=0
baseline=$work/baseline
: > "$baseline"
start=$(date +%s)
for run in $(seq 1 "$kills"); do
    if [ $(( $(date +%s) - start )) -gt "$budget" ]; then
        echo "killtest: time budget of ${budget}s spent after $((run - 1)) kills"
        break
    fi
    flow=$(write_flow "$run" "$offered")
    # Every other kill falls in the first two seconds: start-up, sign-in, the offer of the
    # earlier run's cart and its merge, where an earlier file is most at risk.
    window_ms=$(( RANDOM % 2 ? 2000 : max_delay * 1000 ))
    delay_ms=$(( 300 + (RANDOM * 32768 + RANDOM) % (window_ms - 300) ))
    out=$work/out-$run
    "$zelto" --flow "$flow" --settings "$ZELTO_CLIENT_INI" --storage "$storage" \
        --screenshots "$work/shots" > "$out" 2>&1 &
    app_pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    status=killed
    if kill -0 "$app_pid" 2>/dev/null; then
        kill_ms=$(date +%s%3N)
        kill -KILL "$app_pid"
    else
        kill_ms=$(date +%s%3N)
        status=ended
    fi
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    attempts=$((attempts + 1))
    if [ "$status" = ended ]; then
        # A flow that ends early failed a step: a relaunch that did not offer the cart,
        # a sign-in that did not come back.
        echo "killtest: run $run ended before its kill at ${delay_ms} ms:"
        tail -n 20 "$out"
        continue
    fi
    if verdict=$(python3 - "$storage" "$out" "$kill_ms" "$baseline" "$ordered" <<'PY'
import os, sys, xml.etree.ElementTree as ET
storage, out, kill_ms, baseline_path, ordered = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
ordered = {k: float(v) for k, v in (p.split("=") for p in ordered.split())}
problems = []

def whole(name, root_name, needed):
    path = os.path.join(storage, name)
    if not os.path.exists(path):
        return None
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append(f"{name} is broken: {e}")
        return None
    if root.tag != root_name or any(root.find(n) is None for n in needed):
        problems.append(f"{name} is not a {root_name} document the app reads")
        return None
    return root

user = whole("user.xml", "user", ["username"])
if user is not None and not (user.findtext("username") or "").strip():
    problems.append("user.xml names no customer")

cart = whole("cart.xml", "shoppingcart", ["products", "time", "OrderDeliveryDate", "OrderDeliveryCutoff", "CustCode"])
held = dict(ordered)
if cart is not None:
    for p in cart.find("products").findall("product"):
        code, date = p.findtext("Item_Code"), p.findtext("DeliveryDate")
        if date == "2026-05-05":
            held[code] = float(p.findtext("OrderQty") or 0) + float(p.findtext("Qty") or 0)

# What this run started from: what the last kill left (or the open order).
start = dict(ordered)
with open(baseline_path) as f:
    for line in f:
        code, qty = line.split()
        start[code] = float(qty)
events = {}
with open(out, errors="replace") as f:
    for line in f:
        parts = line.split()
        if len(parts) == 5 and parts[0] == "cart" and parts[2] == "2026-05-05":
            events.setdefault(parts[1], []).append((int(parts[4]), float(parts[3])))
shown = sum(len(v) for v in events.values())
for code in ordered:
    evs = events.get(code, [])
    settled = [q for t, q in evs if t <= kill_ms - 500]
    later = [q for t, q in evs if t > kill_ms - 500]
    allowed = ([settled[-1]] if settled else [start[code]]) + later
    if held[code] not in allowed:
        problems.append(f"{code}: cart.xml holds {held[code]:g}, the screen showed {allowed[0]:g} "
                        f"at least 0.5 s before the kill")
with open(baseline_path, "w") as f:
    for code, qty in held.items():
        f.write(f"{code} {qty:g}\n")
changed = any(held[c] != ordered[c] for c in ordered)
print(f"{'FAIL' if problems else 'ok'} {shown} changes shown, offer {'expected' if changed else 'none'}; "
      + "; ".join(problems))
sys.exit(1 if problems else 0)
PY
); then
        survived=$((survived + 1))
    fi
    echo "killtest: run $run killed at ${delay_ms} ms: $verdict"
    case $verdict in *"offer expected"*) offered=1 ;; *) offered=0 ;; esac
done
echo "killtest: seed $seed: survived $survived of $attempts kills"
[ "$attempts" = "$kills" ] && [ "$survived" = "$kills" ]
