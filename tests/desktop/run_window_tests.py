"""Runs the window test programs CTest lists (its --show-only=json-v1 output)
once each on the desktop the calling script started, with the Qt platform
plugin named on the command line in place of the offscreen one. Each program
keeps the rest of its CTest environment (a screen scale, say) and working
directory. Prints each program's totals and skips, or all its output when it
fails; exits 1 when one failed or none ran.

    run_window_tests.py TESTS.json PLATFORM DESKTOP-NAME EMPTY-FOLDER

PATH is EMPTY-FOLDER alone: a desktop with nothing to open a document or an
address with. The tests catch every opening they expect, and the ones that
take the handler away must meet a desktop that really has none, not this
machine's xdg-open.
"""

import json
import os
import subprocess
import sys

tests_json, platform, desktop, no_launchers = sys.argv[1:5]
tests = json.load(open(tests_json))["tests"]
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
    env["QT_QPA_PLATFORM"] = platform
    env["PATH"] = no_launchers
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
    print(f"Failed on {desktop}: " + ", ".join(failed))
print(f"{desktop}: {len(tests) - len(failed)} passed, {len(failed)} failed")
sys.exit(1 if failed or not tests else 0)
