#!/usr/bin/python3
"""Holds the README and the guides in docs/ to the tree they describe:

- every command they show still works as written: a script of the project
  (in a ```sh block, or inline as `./scripts/...`) exists and is
  executable, every option it is given is one the script reads, every
  variable set before it is one the script (or a script it runs) reads,
  every -DNAME a CMake variable of the project; the program's own options
  (`kwaro --...`) are the program's, the installer's switches the
  installer's and the MSI package's properties the package's;
- every path of the project they name (`catalogue/PriceList.cpp`,
  `tests/windows/`) and every link between them leads somewhere;
- the README's first screen links to every guide, and each guide says
  first whom it is for;
- no passage stands twice: a sentence of some length appears once across
  them all.

    tests/docs/check_guides.py [ROOT]

Runs in well under a second; reads nothing outside ROOT.
"""
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
README = ROOT / "README.md"
GUIDES = sorted((ROOT / "docs").glob("*.md"))
# How far the README's first screen reaches, in lines.
FIRST_SCREEN = 40
# Shorter sentences ("Nothing changed.") may well recur.
LONGEST_REPEATABLE = 80
# Where the program reads its options, the installer its switches and the
# MSI package its properties.
PROGRAM_OPTIONS = ["ui/CommandLine.cpp"]
INSTALLER_SOURCES = "pkg/windows"
MSI_SOURCES = "pkg/windows/msi"

problems = []


def problem(where, text):
    problems.append(f"{where}: {text}")


tracked = subprocess.run(["git", "-C", str(ROOT), "ls-files"], check=True, capture_output=True,
                         text=True).stdout.split()
tracked_set = set(tracked)
top_folders = {path.split("/")[0] for path in tracked if "/" in path}
tracked_folders = {"/".join(path.split("/")[:i]) for path in tracked for i in range(1, path.count("/") + 1)}


def exists(path):
    path = path.rstrip("/")
    if path in tracked_set or path in tracked_folders:
        return True
    # `web/OrderEditor` names OrderEditor.h and .cpp together.
    return any(p.startswith(path + ".") and "/" not in p[len(path):] for p in tracked)


def text_of(path):
    return (ROOT / path).read_text(encoding="utf-8", errors="replace")


def texts_under(folder):
    return "\n".join(text_of(p) for p in tracked if p.startswith(folder + "/"))


def scripts_run_by(script_text):
    """The project's scripts a script names, whose variables it passes on."""
    return {m for m in re.findall(r"[\w./-]+\.(?:sh|bash|py)", script_text) if exists(m.lstrip("./"))}


def cmake_variables():
    text = "\n".join(text_of(p) for p in tracked if p.endswith(("CMakeLists.txt", ".cmake")))
    return set(re.findall(r"\b[A-Z][A-Z0-9_]+\b", text))


CMAKE_VARIABLES = None


def check_project_command(where, words):
    global CMAKE_VARIABLES
    assignments = []
    while words and re.fullmatch(r"[A-Z_][A-Z0-9_]*=.*", words[0]):
        assignments.append(words.pop(0).split("=", 1)[0])
    if words and words[0] == "env":
        words.pop(0)
        while words and "=" in words[0]:
            assignments.append(words.pop(0).split("=", 1)[0])
    if not words:
        return
    program = words[0]
    if program.startswith("./"):
        path = program[2:]
        if not exists(path):
            return problem(where, f"{program}: no such script")
        if not (ROOT / path).stat().st_mode & 0o111:
            return problem(where, f"{program}: not executable")
        script = text_of(path)
        passed_on = script + "".join(text_of(s.lstrip("./")) for s in scripts_run_by(script))
        for variable in assignments:
            if variable not in passed_on:
                problem(where, f"{program} reads no {variable}")
        for word in words[1:]:
            if word.startswith("-D"):
                CMAKE_VARIABLES = CMAKE_VARIABLES or cmake_variables()
                name = word[2:].split("=", 1)[0]
                if name not in CMAKE_VARIABLES:
                    problem(where, f"{word}: no CMake variable {name} in the project")
            elif word.startswith("--"):
                option = word.split("=", 1)[0]
                if option not in script:
                    problem(where, f"{program} takes no option {option}")
    elif program in ("kwaro", "kwaro.exe"):
        options = "\n".join(text_of(p) for p in PROGRAM_OPTIONS)
        for word in words[1:]:
            # Each option's name is a string of its own there: "kodowanie".
            if word.startswith("--") and f'"{word[2:].split("=", 1)[0]}"' not in options:
                problem(where, f"the program takes no option {word}")
    for word in words[1:]:
        check_path(where, word)


def check_windows_command(where, words):
    if not words:
        return
    if words[0].lower().endswith("setup.exe"):
        sources = texts_under(INSTALLER_SOURCES)
        for word in words[1:]:
            switch = word.split("=", 1)[0] + ("=" if "=" in word else "")
            if switch.startswith("/") and switch.rstrip("=") not in sources:
                problem(where, f"the installer takes no switch {switch}")
    elif words[0].lower() == "msiexec":
        sources = texts_under(MSI_SOURCES)
        for word in words[1:]:
            if re.fullmatch(r"[A-Z][A-Z0-9_]*=.*", word) and word.split("=", 1)[0] not in sources:
                problem(where, f"the MSI package has no property {word.split('=', 1)[0]}")


PATH_WORD = re.compile(r"[A-Za-z0-9_.][\w./+-]*")


def check_path(where, word):
    """A word naming a path in the project: it must be there."""
    word = word.rstrip(".,;:)")
    if not PATH_WORD.fullmatch(word) or "/" not in word:
        return
    word = word.removeprefix("./")
    if word.split("/")[0] in top_folders and not exists(word):
        problem(where, f"{word}: not in the project")


def commands(block):
    """The commands of a shell block: continuations joined, comments gone."""
    joined = re.sub(r"\\\n", " ", block)
    for line in joined.splitlines():
        try:
            words = shlex.split(line, comments=True)
        except ValueError:
            words = line.split()
        if words:
            yield words


def windows_commands(block):
    for line in block.splitlines():
        line = line.split(" #")[0]
        if line.strip():
            yield line.split()


def placeholders_out(words):
    return [w for w in words if not re.search(r"[\[\]<>…]", w)]


def prose(text):
    """The text without its code blocks, as sentences on one line each."""
    text = re.sub(r"```.*?```", " ", text, flags=re.S)
    text = re.sub(r"^    .*$", " ", text, flags=re.M)
    text = re.sub(r"<!--.*?-->", " ", text, flags=re.S)
    text = re.sub(r"\s+", " ", re.sub(r"[*|#]", " ", text))
    return [s.strip() for s in re.split(r"(?<=[.;:!?])\s+", text)]


def check_file(path):
    name = path.relative_to(ROOT).as_posix()
    text = path.read_text(encoding="utf-8")
    for number, (kind, block) in enumerate(re.findall(r"^ *```(\w*)\n(.*?)^ *```", text, flags=re.S | re.M)):
        where = f"{name}, block {number + 1}"
        if kind == "sh":
            for words in commands(block):
                check_project_command(where, placeholders_out(words))
        elif kind == "bat":
            for words in windows_commands(block):
                check_windows_command(where, words)
    outside_blocks = re.sub(r"```.*?```", " ", text, flags=re.S)
    # Inline code may run on over a line end, never over a paragraph's.
    for code in (" ".join(c.split()) for c in re.findall(r"`([^`]+)`", outside_blocks) if "\n\n" not in c):
        where = f"{name}, `{code}`"
        if code.startswith(("./", "kwaro ", "kwaro.exe ")) or re.match(r"[A-Z_]+=\S+ \./", code):
            for words in commands(code):
                check_project_command(where, placeholders_out(words))
        else:
            for word in code.split():
                check_path(where, word)
    for target in re.findall(r"\]\(([^)#\s]+)", text):
        if not re.match(r"\w+:", target) and not (path.parent / target).exists():
            problem(name, f"the link to {target} leads nowhere")
    return text


texts = {README: check_file(README)}
for guide in GUIDES:
    texts[guide] = check_file(guide)

first_screen = "\n".join(texts[README].splitlines()[:FIRST_SCREEN])
for guide in GUIDES:
    if f"(docs/{guide.name})" not in first_screen:
        problem("README.md", f"its first {FIRST_SCREEN} lines link to no docs/{guide.name}")
    opening = texts[guide].split("\n\n")[1] if "\n\n" in texts[guide] else ""
    if not re.match(r"(For |Ta instrukcja jest dla )", opening):
        problem(guide.relative_to(ROOT).as_posix(), "its first paragraph does not say whom it is for")

seen = {}
for path, text in texts.items():
    for sentence in prose(text):
        if len(sentence) < LONGEST_REPEATABLE:
            continue
        if sentence in seen:
            problem(path.relative_to(ROOT).as_posix(), f"stands in {seen[sentence]} too: \"{sentence}\"")
        else:
            seen[sentence] = path.relative_to(ROOT).as_posix()

for line in problems:
    print(line, file=sys.stderr)
if problems:
    sys.exit(1)
print(f"README.md and {len(GUIDES)} guides: every command, path and link holds; no passage twice")
