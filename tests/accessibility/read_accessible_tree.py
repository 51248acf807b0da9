"""Reads the running order window over the desktop's accessibility bus, as a
screen reader does, after composing a three-line order with the keyboard.

Fails (exit status 1) where a shown control that takes the focus has no
name, or a name of signs only ("+", "-"), where the delivery date field with
nothing typed reads anything but empty (Qt would read the mask's ".."), and
where an error of the window is not an alert that carries its text. Prints the role and name of every shown
focusable control, in tree order.

Run by check-accessible-tree.sh inside its own X server and session bus;
keys go to the focused window through xdotool, as a user's would.
"""

import subprocess
import sys
import time

import pyatspi

APPLICATION = "kwaro"
TIMEOUT = 30.0
# Catalogue index of "Czujnik PTC": the opened list starts on its first entry.
PTC_SENSOR = 15
EMPTY_QUANTITY_ERROR = '"" is an invalid float'


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true; fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: timed out waiting for {what}")
        time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def states(node):
    return node.getState()


def walk_shown(node, visit, depth=0):
    """Visits `node` and every descendant whose ancestors are all showing."""
    visit(node, depth)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and states(child).contains(pyatspi.STATE_SHOWING):
            walk_shown(child, visit, depth + 1)


def focusable_controls(app):
    controls = []

    def visit(node, depth):
        state = states(node)
        if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING):
            controls.append((depth, node.getRoleName(), node.name or "", node.description or ""))

    walk_shown(app, visit)
    return controls


def focused(app):
    found = []

    def visit(node, depth):
        if states(node).contains(pyatspi.STATE_FOCUSED):
            found.append(node)

    walk_shown(app, visit)
    return found


def activate_window(app):
    """Asks the window manager to give the window the keyboard (again, should
    the first request come before the window was ready for it)."""
    subprocess.run(["xdotool", "search", "--sync", "--name", "KWARO", "windowactivate", "--sync"],
                   check=False, stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=TIMEOUT)
    deadline = time.monotonic() + 1.0
    while time.monotonic() < deadline:
        if focused(app):
            return True
        time.sleep(0.1)
    return False


def count_role(app, role):
    found = []

    def visit(node, depth):
        if node.getRole() == role:
            found.append(node)

    walk_shown(app, visit)
    return len(found)


def alerts(app):
    found = []

    def visit(node, depth):
        if node.getRole() == pyatspi.ROLE_ALERT:
            found.append(node)

    walk_shown(app, visit)
    return found


def delivery_date_reading(app):
    """The text a screen reader reads in the delivery date field, and its
    description."""
    found = []

    def visit(node, depth):
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Termin dostawy":
            found.append(node)

    walk_shown(app, visit)
    field = found[0]
    text = field.queryText()
    return text.getText(0, -1), field.description


def compose_three_line_order(app):
    """The order of three lines, with keys only: "+" twice, then line 2 a
    "PKZ 6" (two option groups) and line 3 a "Czujnik PTC" (cable lengths
    and a threshold field), chosen in the closed and the opened list."""
    # The pointer out of the way: Xvfb starts it in the middle of the screen,
    # where line 3's list opens, and an opened list takes the item under the
    # pointer as its current one, so the arrow keys would go on from there.
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    keys("space", "space")  # "+" has the focus at start
    wait_for("three lines", lambda: count_role(app, pyatspi.ROLE_COMBO_BOX) >= 3)
    # "-", the total, "Generuj zamówienie", the date; line 1's selector,
    # quantity and price; line 2's selector.
    keys(*["Tab"] * 8)
    keys("Down", "Down", "Down")  # "PKZ 6", from no product
    wait_for("line 2's options", lambda: count_role(app, pyatspi.ROLE_CHECK_BOX) >= 3)
    # Its three option items, quantity and price; line 3's selector.
    keys(*["Tab"] * 6)
    wait_for("line 3's selector focused",
             lambda: any(node.getRole() == pyatspi.ROLE_COMBO_BOX for node in focused(app)))
    keys("space")  # the opened list
    wait_for("the opened list", lambda: count_role(app, pyatspi.ROLE_LIST) >= 1)
    keys(*["Down"] * PTC_SENSOR, "Return")
    wait_for("line 3's cable lengths", lambda: count_role(app, pyatspi.ROLE_CHECK_BOX) >= 6)


def main():
    app = wait_for("the window on the accessibility bus", application)
    wait_for("the window shown", lambda: count_role(app, pyatspi.ROLE_PUSH_BUTTON) >= 3)
    wait_for("the keyboard in the window", lambda: activate_window(app))
    compose_three_line_order(app)

    failures = []
    reading, description = delivery_date_reading(app)
    print(f"Delivery date, nothing typed: {reading!r} [{description}]")
    if reading != "" or description != "dzień.miesiąc.rok":
        failures.append(f"the empty delivery date reads {reading!r} [{description}]")
    print("Shown controls that take the focus (role 'name' [description]):")
    for depth, role, name, description in focusable_controls(app):
        extra = f" [{description}]" if description else ""
        print(f"{'  ' * depth}{role} '{name}'{extra}")
        if not any(c.isalpha() for c in name):
            failures.append(f"{role} '{name}' has no name a screen reader can speak")

    # An error: line 3's quantity emptied (from its selector past the one
    # length free to tick, "bez przewodu", and the threshold field to the
    # quantity box), then read where a screen reader finds it: an alert with
    # its text.
    keys("Tab", "Tab", "Tab", "ctrl+a", "BackSpace")
    boxes = wait_for("the error box", lambda: alerts(app))
    texts = [(box.name or "") + " " + (box.description or "") for box in boxes]
    print(f"Alert: {texts}")
    if not any(EMPTY_QUANTITY_ERROR in text for text in texts):
        failures.append(f"no alert carries the error text {EMPTY_QUANTITY_ERROR!r}: {texts}")

    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("OK: every shown focusable control has a name; the error is an alert with its text")


if __name__ == "__main__":
    main()
