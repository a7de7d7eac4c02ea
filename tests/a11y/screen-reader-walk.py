#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
# SPDX-License-Identifier: MIT
"""Reads every screen of the app the way a Linux screen reader does: through AT-SPI.

    screen-reader-walk.py ZELTO SERVICE [--only SCREEN]...

--only runs just the flows that hold the screens named; A11Y_DUMP=1 prints each tree read.

Each flow of SCREENS below reaches its screens and stops at each `handOver` step; the
walk then reads the app's accessible tree and notes every control a screen reader user
could reach but not understand: a button, check box, text field, tab, list item (a row
is read as one, by its name), combo box, link, image or pop-up without a name, or with
one of digits and signs only ("26", "+"), which tells a listener nothing. It notes too
every control that Tab reaches out of reading order, and checks that the Cart tab
carries the badge in its name ("Cart, 3 items"). Runs the app on the X platform (the
offscreen platform has no accessibility bridge) on a private Xvfb display, on the
session bus it is given (or a private one), where the accessibility bus is started on
demand.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FLOWS = os.path.join(os.path.dirname(HERE), "flows")
AT_0429 = ["--control", "/_control/now", '{"now": "2026-04-29T10:00:00"}', "--control", "/_control/reset", "{}"]

# (flow, run-flow.sh options, screens in the order the flow hands them over). A screen is
# (handOver name, Cart tab badge count or None when no badge is checked there).
SCREENS = [
    ("a11y-signin.yaml", ["--app-arg", "--pretend-device=ipad"], [
        ("signin", None),
        ("welcome-signed-out", None),
        ("cart-signed-out", None),
        ("delivery-signed-out", None),
        ("more-signed-out", None),
        ("signin-refused", None),
        ("user-agreement", None),
        ("quick-registration", None),
    ]),
    ("a11y-home.yaml", AT_0429, [
        ("welcome", 9),
        ("current-week-order", 9),
        ("shopping-cart", 9),
        ("delivery", 9),
        ("welcome-cached-cart", None),
    ]),
    ("a11y-shop.yaml", AT_0429, [
        ("main-categories", 9),
        ("subcategory-groups", 9),
        ("subcategories", 9),
        ("products", 9),
        ("product-details", 9),
        ("product-details-info", 9),
        ("specials", 9),
    ]),
    ("a11y-cart.yaml", [], [
        ("new-customer-cart", 2),
        ("delivery-detail", None),
        ("payment-selection", None),
        ("credit-card", None),
        ("order-success", None),
    ]),
    ("a11y-more.yaml", ["--control", "/_control/now", '{"now": "2026-03-04T10:00:00"}'], [
        ("settings", None),
        ("about-us", None),
        ("contact-us", None),
        ("edit-customer-info", None),
        ("customer-service", None),
        ("device-info", None),
        ("standing-order", None),
        ("development", None),
    ]),
]

HANDOVER_TIMEOUT_S = 120
FLOW_TIMEOUT_S = 240

import_error = None
try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as e:  # the test reports it, not a stack trace
    import_error = e


def actionable_roles():
    return {
        pyatspi.ROLE_PUSH_BUTTON: "button",
        pyatspi.ROLE_TOGGLE_BUTTON: "toggle button",
        pyatspi.ROLE_CHECK_BOX: "check box",
        pyatspi.ROLE_RADIO_BUTTON: "radio button",
        pyatspi.ROLE_TEXT: "text field",
        pyatspi.ROLE_ENTRY: "text field",
        pyatspi.ROLE_PASSWORD_TEXT: "password field",
        pyatspi.ROLE_PAGE_TAB: "tab",
        pyatspi.ROLE_COMBO_BOX: "combo box",
        pyatspi.ROLE_LINK: "link",
        pyatspi.ROLE_SPIN_BUTTON: "spin box",
        pyatspi.ROLE_SLIDER: "slider",
        pyatspi.ROLE_MENU_ITEM: "menu item",
        pyatspi.ROLE_LIST_ITEM: "list item",
        pyatspi.ROLE_IMAGE: "image",
        pyatspi.ROLE_ICON: "image",
        pyatspi.ROLE_DIALOG: "pop-up",
    }


def tab_stops():
    return {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
            pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LINK}


def pump():
    """Lets libatspi take in the events queued for it (its caches follow them)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def find_app(pid):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        pump()
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                continue
        time.sleep(0.2)
    return None


def safe(call, default=None):
    """A call to the app that may fail: the object went, or lacks that interface."""
    try:
        return call()
    except (GLib.Error, NotImplementedError):
        return default


def has_action(node):
    action = safe(node.queryAction)
    return action is not None and safe(lambda: action.nActions, 0) > 0


def texts_inside(node, depth=0):
    """The labels under a control, to tell the reader of a report which control it is."""
    found = []
    if depth > 4:
        return found
    for i in range(safe(lambda: node.childCount, 0)):
        child = safe(lambda: node.getChildAtIndex(i))
        if child is None:
            continue
        name = safe(lambda: child.name, "") or ""
        if name.strip():
            found.append(name.strip())
        found.extend(texts_inside(child, depth + 1))
    return found[:4]


def intersect(a, b):
    if a is None:
        return b
    if b is None:
        return a
    x, y = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x, y, max(0, right - x), max(0, bottom - y))


def contained(box, bounds):
    """box lies within bounds (a pixel of rounding allowed)."""
    return (box[0] >= bounds[0] - 1 and box[1] >= bounds[1] - 1
            and box[0] + box[2] <= bounds[0] + bounds[2] + 1 and box[1] + box[3] <= bounds[1] + bounds[3] + 1)


def walk(node, path, out, depth=0, sight=None):
    """Collects (node, role, name, path, states, in sight) below node. In sight: inside
    every ancestor's bounds (a control scrolled out of its view is not)."""
    if depth > 60:
        return
    states = safe(node.getState)
    if states is not None and not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
        return
    role = safe(node.getRole)
    name = (safe(lambda: node.name, "") or "").strip()
    box = extents(node) if depth > 0 else None
    in_sight = box is not None and (sight is None or contained(box, sight))
    out.append((node, role, name, path, states, in_sight))
    sight = intersect(sight, box)
    here = "%s/%s%s" % (path, safe(node.getRoleName, "?"), "[%s]" % name if name else "")
    if os.environ.get("A11Y_DUMP"):
        description = (safe(lambda: node.description, "") or "").strip()
        print("    %s%s%s" % (here, " {%s}" % description if description else "",
                               " (actions)" if has_action(node) else ""))
    for i in range(safe(lambda: node.childCount, 0)):
        child = safe(lambda: node.getChildAtIndex(i))
        if child is not None:
            walk(child, here, out, depth + 1, sight)


def extents(node):
    where = safe(node.queryComponent)
    box = safe(lambda: where.getExtents(pyatspi.DESKTOP_COORDS)) if where else None
    return (box.x, box.y, box.width, box.height) if box and box.width > 0 and box.height > 0 else None


def check_focus_order(screen, nodes):
    """Tab moves through the controls in the order of the accessible tree (Qt's focus
    chain follows the items' order): within each part of the window (the tab bar, the
    title bar, the page, a pop-up) that order must be the reading order, row by row
    from the top, left to right within a row."""
    gaps = []
    parts = {}
    stops = tab_stops()
    for node, role, name, path, states, in_sight in nodes:
        # What Tab stops at (labels and pages are focusable for a screen reader's cursor
        # only), where the screen shows it.
        if role not in stops or states is None or not states.contains(pyatspi.STATE_FOCUSABLE) or not in_sight:
            continue
        box = extents(node)
        # The part: the path down to the frame's child ("/application[..]/frame[..]/page tab[..]").
        part = "/".join((path + "/" + (safe(node.getRoleName, "?") or "?")).split("/")[:4])
        parts.setdefault(part, []).append((name or safe(node.getRoleName, "?"), box))
    for part, controls in parts.items():
        for (name_a, a), (name_b, b) in zip(controls, controls[1:]):
            a_top, a_bottom = a[1], a[1] + a[3]
            b_top, b_bottom = b[1], b[1] + b[3]
            same_row = b_top < a_bottom and a_top < b_bottom
            if (not same_row and b_bottom <= a_top) or (same_row and b[0] + b[2] <= a[0]):
                gaps.append("%s: focus goes from %r (at %d,%d) to %r (at %d,%d), which comes before it on the screen" % (
                    screen, name_a, a[0], a[1], name_b, b[0], b[1]))
    return gaps


def check_screen(app, screen, badge):
    """The gaps of one screen, as lines of text; an empty list when there is none."""
    roles = actionable_roles()
    nodes = []
    pump()
    safe(app.clear_cache)
    walk(app, "", nodes)
    gaps = []
    controls = 0
    tabs = {}
    for node, role, name, path, states, _ in nodes:
        focusable = states is not None and states.contains(pyatspi.STATE_FOCUSABLE)
        kind = roles.get(role)
        if role == pyatspi.ROLE_SCROLL_BAR:
            continue  # read by its position, never activated by name
        if kind is None and role not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_FRAME,
                                         pyatspi.ROLE_APPLICATION, pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL,
                                         pyatspi.ROLE_WINDOW) and (focusable or has_action(node)):
            kind = safe(node.getRoleName, "control")
        if kind is None:
            continue
        controls += 1
        if role == pyatspi.ROLE_PAGE_TAB and path.rsplit("/", 1)[-1].startswith("page tab list"):
            tabs[name] = node  # a button of the tab bar, not a page
        spoken = name
        if role == pyatspi.ROLE_PASSWORD_TEXT and not name:
            # Qt never gives a password field a name (it might be its text): its label
            # is said as the description.
            spoken = (safe(lambda: node.description, "") or "").strip()
        if not re.search(r"[^\W\d_]", spoken):
            box = extents(node)
            at = " at %d,%d %dx%d" % box if box else ""
            inside = texts_inside(node)
            gaps.append("%s: %s without a name%s%s%s (under %s)" % (
                screen, kind, " (only %r)" % name if name else "", at, " showing %r" % inside if inside else "", path or "the app"))
    if not controls:
        gaps.append("%s: no control at all is exposed (is the accessibility bridge on?)" % screen)
    gaps.extend(check_focus_order(screen, nodes))
    if badge is not None:
        wanted = "Cart, %d items" % badge if badge != 1 else "Cart, 1 item"
        carts = [n for n in tabs if n.startswith("Cart")]
        if not carts:
            gaps.append("%s: no Cart tab on the tab bar (tabs: %s)" % (screen, sorted(tabs)))
        elif wanted not in carts[0]:
            gaps.append("%s: the Cart tab reads %r, not with its badge (%r)" % (screen, carts[0], wanted))
    return gaps, controls


def run_group(zelto, service, flow, options, screens, handover):
    """Runs one flow, checks each screen it hands over; returns the gaps and the screens seen."""
    env = dict(os.environ)
    args = [os.path.join(FLOWS, "run-flow.sh"), zelto, service, os.path.join(FLOWS, flow)] + options + [
        "--app-env", "ZELTO_FLOW_HANDOVER=" + handover]
    log = open(os.path.join(handover, "flow.out"), "w+")
    runner = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, env=env)
    gaps = []
    seen = []
    wanted = dict(screens)
    order = [s for s, _ in screens]
    started = time.monotonic()
    waiting_since = time.monotonic()
    while True:
        ready = sorted(f[:-6] for f in os.listdir(handover) if f.endswith(".ready"))
        new = [r for r in ready if r not in seen]
        for screen in new:
            seen.append(screen)
            with open(os.path.join(handover, screen + ".ready")) as f:
                pid = int(f.read().strip() or "0")
            if screen not in wanted:
                gaps.append("%s: handed over by %s but not in the walk's list of screens" % (screen, flow))
            else:
                app = find_app(pid)
                if app is None:
                    gaps.append("%s: the app (pid %d) is not on the accessibility bus" % (screen, pid))
                else:
                    found, controls = check_screen(app, screen, wanted[screen])
                    print("  %-22s %3d controls, %d without a name" % (screen, controls,
                          sum(1 for g in found if "without a name" in g)))
                    gaps.extend(found)
            open(os.path.join(handover, screen + ".done"), "w").close()
            waiting_since = time.monotonic()
        if runner.poll() is not None:
            break
        if time.monotonic() - waiting_since > HANDOVER_TIMEOUT_S or time.monotonic() - started > FLOW_TIMEOUT_S:
            runner.kill()
            runner.wait()
            gaps.append("%s: the flow stopped handing screens over (last: %s)" % (flow, seen[-1] if seen else "none"))
            break
        time.sleep(0.1)
    if runner.returncode != 0:
        log.seek(0)
        sys.stdout.write(log.read())
        gaps.append("%s: the flow failed (status %s)" % (flow, runner.returncode))
    for screen in order:
        if screen not in seen:
            gaps.append("%s: not reached by %s" % (screen, flow))
    if seen and [s for s in seen if s in wanted] != [s for s in order if s in seen]:
        gaps.append("%s: screens handed over in another order than listed: %s" % (flow, seen))
    return gaps


def start_display(workdir):
    """A private Xvfb on a free display number; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start (see %s)" % os.path.join(workdir, "xvfb.log"))
    return xvfb, ":" + number


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    zelto, service = argv[1], argv[2]
    only = [argv[i + 1] for i in range(3, len(argv) - 1) if argv[i] == "--only"]
    # A test runner's timeout ends the walk by SIGTERM: the display goes with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if import_error is not None:
        print("screen-reader walk: pyatspi is missing (Debian python3-pyatspi): %s" % import_error)
        return 1
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        # The accessibility bus is found through the session bus: give the walk one.
        return subprocess.call(["dbus-run-session", "--", sys.executable] + argv)
    for tool in ("Xvfb", "/usr/libexec/at-spi-bus-launcher"):
        if not shutil.which(tool) and not os.path.exists(tool):
            print("screen-reader walk: %s is missing (Debian xvfb, at-spi2-core)" % tool)
            return 1

    workdir = tempfile.mkdtemp(prefix="zelto-a11y.")
    xvfb, display = start_display(workdir)
    os.environ.update({
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "NO_AT_BRIDGE": "0",
    })
    gaps = []
    try:
        for flow, options, screens in SCREENS:
            if only and not any(s in only for s, _ in screens):
                continue
            print("%s:" % flow)
            handover = tempfile.mkdtemp(prefix="handover.", dir=workdir)
            gaps.extend(run_group(zelto, service, flow, options, screens, handover))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(workdir, ignore_errors=True)
    for gap in gaps:
        print("GAP " + gap)
    print("screen-reader walk: %d gap(s)" % len(gaps))
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
