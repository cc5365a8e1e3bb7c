"""The main window as a screen reader reads it on the accessibility bus.

Run by atspi_test.sh with Debian's /usr/bin/python3 (pyatspi) inside a desktop
session with the window open; the argument is the program's process id. Dumps
the tree, then checks the names, the roles, the label relations, the focus
order, a run started and stopped with the keyboard alone and the description
that follows it, and the error box of a failed start. Exits with 1 on the
first failed check.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
FIELDS = ["Hmotnost m [kg]", "Tuhost k [N/m]", "Poč. výchylka x [m]"]
# The names the interface's model gives the spring and the equations: texts
# beyond the design's, in Czech as the program runs here (LANG=cs_CZ.UTF-8).
SPRING = "Pružina"
EQUATIONS = "Rovnice"
TAB_ORDER = FIELDS[1:] + ["Start", "Stop", "Clear", "pomalu", "Output", FIELDS[0]]
descriptions = []  # (name, description) of every description change seen


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def pump(seconds):
    """Lets the bus deliver its events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, what, seconds=30, fail_on_timeout=True):
    """Polls until the predicate holds, within a deadline that a busy machine
    does not reach."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        value = predicate()
        if value:
            return value
    if fail_on_timeout:
        fail("timed out waiting for " + what)
    return None


def key(*names):
    """Types the keys; the window takes them in order, so what they lead to is
    waited for by the caller (wait_for, focus_on)."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def focus_on(name, what):
    """Waits for the focus to reach the control named so, and fails naming
    where it is instead."""
    if wait_for(lambda: (focused(window) is not None and focused(window).name == name), what, fail_on_timeout=False):
        print("ok: " + what)
        return
    now = focused(window)
    fail(f"{what}: the focus is on {now.name if now is not None else None!r}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == PID:
                return app
        except Exception:  # an application leaving the bus meanwhile
            continue
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def dump(node):
    for item, depth in walk(node):
        states = item.getState()
        flags = [n for n, s in (("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED),
                                ("sensitive", pyatspi.STATE_SENSITIVE)) if states.contains(s)]
        line = "  " * depth + f"{item.getRoleName()} {item.name!r}"
        if item.description:
            line += f" description={item.description!r}"
        print(line + " [" + ",".join(flags) + "]")


def find(node, name, role=None):
    for item, _ in walk(node):
        if item.name == name and (role is None or item.getRole() == role):
            return item
    fail(f"no {name!r} in the tree")


def focused(node):
    for item, _ in walk(node):
        if item.getState().contains(pyatspi.STATE_FOCUSED):
            return item
    return None


def sensitive(item):
    return item.getState().contains(pyatspi.STATE_SENSITIVE)


def on_description(event):
    descriptions.append((event.source.name, event.source.description))


app = wait_for(application, "the program on the accessibility bus")
frames = [child for child in app if child is not None]
print("== the tree")
for frame in frames:
    dump(frame)

# One frame named after the window, holding the controls without panes.
check(len(frames) == 1 and frames[0].getRole() == pyatspi.ROLE_FRAME and frames[0].name == "Vlnoska",
      "the application shows one frame named Vlnoska")
window = frames[0]
x, y, width, height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check(x >= 0 and y >= 0 and x + width <= 1366 and y + height <= 768 and (width, height) == (1099, 692),
      f"the window lies on the 1366 x 768 screen at its designed size: {width} x {height} at ({x}, {y})")
top = [(child.getRole(), child.name) for child in window]
check(top == [(pyatspi.ROLE_CHART, "Graf"), (pyatspi.ROLE_IMAGE, SPRING), (pyatspi.ROLE_PANEL, "Setup")],
      f"the frame holds the chart, the spring and the group box directly: {top}")
for item, _ in walk(window):
    if item is not window and item.childCount > 0 and item.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_FRAME):
        if item.parent is window or item.parent.parent is window:
            fail(f"unnamed container {item.getRoleName()} {item.name!r} between the frame and the controls")

# Names and label relations.
for name in FIELDS:
    field = find(window, name, pyatspi.ROLE_TEXT)
    labels = [target.name for relation in field.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(name in labels, f"the field {name!r} is labelled by its label ({labels})")
for name, role in (("Start", pyatspi.ROLE_PUSH_BUTTON), ("Stop", pyatspi.ROLE_PUSH_BUTTON),
                   ("Clear", pyatspi.ROLE_PUSH_BUTTON), ("pomalu", pyatspi.ROLE_CHECK_BOX),
                   ("Output", pyatspi.ROLE_TEXT), (EQUATIONS, None)):
    find(window, name, role)
check(not any(item.name == "Setup" for item, _ in walk(window) if item.getRole() != pyatspi.ROLE_PANEL),
      "no control is named Setup")
equations = find(window, EQUATIONS).queryText()
text = equations.getText(0, equations.characterCount)
check(text == "F = −k·x\na = F/m\nv = v + a·dt\nx = x + v·dt\nt = t + dt", f"the equations read as text: {text!r}")
chart = find(window, "Graf", pyatspi.ROLE_CHART)
spring = find(window, SPRING, pyatspi.ROLE_IMAGE)
# The chart takes the keyboard on a click for its zoom and scroll keys (Tab
# never reaches it: the focus order below); the spring takes none.
check(chart.getState().contains(pyatspi.STATE_FOCUSABLE)
      and not spring.getState().contains(pyatspi.STATE_FOCUSABLE), "the chart takes the focus, the spring none")
check(chart.description == "Žádný běh", f"the empty chart says so: {chart.description!r}")

# The focus order, with the keyboard.
first = wait_for(lambda: focused(window), "the focus in the window")
check(first.name == FIELDS[0], f"the focus starts in the mass field ({first.name!r})")
for index, name in enumerate(TAB_ORDER):
    key("Tab")
    focus_on(name, f"Tab {index + 1} reaches {name!r}")

# A run, started with Enter on Start and stopped with the keypad's Enter on
# Stop (where the focus goes when Start turns off).
pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
pump(0.5)
descriptions.clear()
key("Tab", "Tab", "Tab")
start = find(window, "Start")
focus_on("Start", "three Tabs reach Start")
key("Return")
wait_for(lambda: not sensitive(start), "Start to turn off during the run")
focus_on("Stop", "during the run the focus is on Stop")
during = list(descriptions)
key("KP_Enter")
wait_for(lambda: sensitive(start), "Start to turn on after Stop")
wait_for(lambda: {"Graf", SPRING} <= {n for n, _ in descriptions}, "the chart's and the spring's description changes")
# A second announcement of the same change would follow at once: the bus's
# events of the next half second are let in before the count.
pump(0.5)
check(during == [], f"no description changes while the run steps: {during}")
pattern = r"1 běh: t = \d+,\d\d s, x = -?\d+(,\d+)?(e[+-]\d+)? m"
check(re.fullmatch(pattern, chart.description) is not None, f"the chart describes the run: {chart.description!r}")
check(re.fullmatch(r"Výchylka x = -?\d+(,\d+)?(e[+-]\d+)? m", spring.description) is not None,
      f"the spring describes its displacement: {spring.description!r}")
changes = [n for n, _ in descriptions]
check(changes.count("Graf") == 1 and changes.count(SPRING) == 1,
      f"each description change is announced once after the run: {changes}")

# A failed start: the error box, its role and text, closed with Enter.
key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")  # Stop -> Start -> fields back to the mass
focus_on(FIELDS[0], "Shift+Tab returns to the mass field")
key("ctrl+a")
subprocess.run(["xdotool", "type", "abc"], check=True)
key("Tab", "Tab", "Tab", "Return")


def error_box():
    for child in app:
        if child is not None and child is not window and child.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            return child
    return None


box = wait_for(error_box, "the error box")
print("== the error box")
dump(box)
texts = [item.name for item, _ in walk(box) if item.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
check(box.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG), f"the error box is a {box.getRoleName()}")
check("'abc' is not a valid floating point value." in texts, f"the box shows the message: {texts}")
key("Return")
wait_for(lambda: error_box() is None, "the box to close")
check(chart.description == "2 běhy, poslední bez bodů", f"the chart describes the failed run: {chart.description!r}")
check(not sensitive(start), "the failed run leaves Start off until Stop")
key("Return")  # the focus is on Stop
wait_for(lambda: sensitive(start), "Stop to end the halted state")

# Shrunk far below its minimum size, the window stays at the minimum, with
# every control on it.
window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vlnoska$"], check=True,
                           capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowsize", window_id, "300", "200"], check=True)
wait_for(lambda: tuple(window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))[2:] == (546, 692),
         "the window to settle at 546 x 692", fail_on_timeout=False)
_, _, width, height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check((width, height) == (546, 692), f"the window shrinks no further than 546 x 692: {width} x {height}")
print("all checks passed")
