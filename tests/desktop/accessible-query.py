#!/usr/bin/python3
"""The program's windows over the accessibility bus, as a screen reader finds
them; used by the scripts that run the installed program. Waits up to 30 s for
what it looks for, then fails.

  accessible-query.py window TITLE    until that window is shown and active
                                      (mapped, and given the keyboard)
  accessible-query.py centre NAME     prints the centre of that button or
                                      menu item, in screen coordinates: "X Y"
  accessible-query.py bar TITLE       prints the items of that window's menu
                                      bar, one a line
  accessible-query.py press NAME      runs that button's own action
  accessible-query.py text NAME       prints the text of that field
  accessible-query.py message TITLE   prints the texts of that message box
  accessible-query.py dismiss TITLE   presses that message box's button
  accessible-query.py answers TITLE SECONDS
                                      asks that window where it is, again
                                      and again for SECONDS, and prints the
                                      longest wait for an answer, in ms
"""
import sys
import time

import pyatspi

# Roles are matched by their number, not by their names: AT-SPI names them
# differently from one version to the next (a push button is "push button"
# on Debian 12, "button" on Debian 13).
ROLES = {
    "window": (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
    "centre": (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_MENU_ITEM),
    "bar": (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
    "press": (pyatspi.ROLE_PUSH_BUTTON,),
    "text": (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PASSWORD_TEXT),
    "message": (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT),
    "dismiss": (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT),
    "answers": (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
}


def find(node, test, depth=0):
    if node is None or depth > 40:
        return None
    if test(node):
        return node
    for child in node:
        found = find(child, test, depth + 1)
        if found is not None:
            return found
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kwaro":
            return app
    return None


def shown_and_active(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_ACTIVE)


def press(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    presses = [i for i, n in enumerate(names) if n.lower() == "press"]
    if not presses:
        sys.exit(f"{name!r} offers no press among {names}")
    action.doAction(presses[0])


def labels(node):
    texts = []
    find(node, lambda n: n.getRole() == pyatspi.ROLE_LABEL and texts.append(n.name) and False)
    return texts


def longest_wait(node, seconds):
    """The longest the program took to answer, in ms, over SECONDS: its
    extents are asked of the program itself every time (no cache holds
    them), so a program that does not run its events does not answer."""
    longest = 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        asked = time.monotonic()
        try:
            node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:  # a time-out of the bus counts as the wait it was
            pass
        longest = max(longest, time.monotonic() - asked)
        time.sleep(0.02)
    return round(longest * 1000)


def answer(query, node, name):
    """True once the query is answered; False to look again."""
    if query == "window":
        return shown_and_active(node)
    if query == "centre":
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif query == "bar":
        bar = find(node, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR)
        if bar is None:
            return False
        print("\n".join(item.name for item in bar))
    elif query == "press":
        press(node, name)
    elif query == "text":
        print(node.queryText().getText(0, -1))
    elif query == "message":
        print("\n".join(labels(node)))
    elif query == "answers":
        print(longest_wait(node, float(sys.argv[3])))
    elif query == "dismiss":
        button = find(node, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if button is None:
            return False
        press(button, name)
    return True


def main():
    query, name = sys.argv[1], sys.argv[2]
    roles = ROLES[query]
    deadline = time.monotonic() + 30
    while True:
        app = application()
        node = find(app, lambda n: n.getRole() in roles and n.name == name) if app is not None else None
        if node is not None and answer(query, node, name):
            return
        if time.monotonic() > deadline:
            sys.exit(f"no {query} {name!r} in the accessibility tree")
        time.sleep(0.2)


if __name__ == "__main__":
    main()
