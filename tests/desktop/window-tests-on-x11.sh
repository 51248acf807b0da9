#!/usr/bin/env bash
# Runs every window test program (CTest label "window") once more, on a real
# X display instead of offscreen: Xvfb with openbox managing the windows, the
# xcb platform plugin and a session bus, so showing, focus and activation are
# the window system's own. Each program keeps the rest of its CTest
# environment (a screen scale, say). Builds into build/ (or $KWARO_BUILD_DIR)
# first; needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${KWARO_BUILD_DIR:-$root/build}"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" openbox dbus python3
    "$root/scripts/build.sh" >/dev/null
fi
x11_session_enter "$@"
trap x11_session_stop EXIT
x11_session_start

# A desktop with nothing to open a document or an address with: the tests
# catch every opening they expect, and the ones that take the handler away
# must meet a desktop that really has none, not this machine's xdg-open.
no_launchers="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$no_launchers"' EXIT

ctest --test-dir "$build" -L window --show-only=json-v1 >"$no_launchers/tests.json"
NO_LAUNCHERS="$no_launchers" /usr/bin/python3 - "$no_launchers/tests.json" <<'PY'
import json, os, subprocess, sys

tests = json.load(open(sys.argv[1]))["tests"]
failed = []
for test in tests:
    env = dict(os.environ)
    for name in ("BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"):
        env.pop(name, None)
    cwd = None
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            env.update(item.split("=", 1) for item in prop["value"])
        elif prop["name"] == "WORKING_DIRECTORY":
            cwd = prop["value"]
    env["QT_QPA_PLATFORM"] = "xcb"
    env["PATH"] = os.environ["NO_LAUNCHERS"]
    print(f"--- {test['name']}", flush=True)
    result = subprocess.run(test["command"], env=env, cwd=cwd, timeout=600,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        failed.append(test["name"])
        print(result.stdout, flush=True)
    else:
        print("".join(line for line in result.stdout.splitlines(True)
                      if line.startswith(("Totals:", "SKIP"))), end="", flush=True)
if failed:
    print("Failed on X11: " + ", ".join(failed))
print(f"X11: {len(tests) - len(failed)} passed, {len(failed)} failed")
sys.exit(1 if failed or not tests else 0)
PY
