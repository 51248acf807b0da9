"""Holds the licence folder of the Windows zip to the files it ships, by
marks that the components leave in the binaries, found here independently
of how the folder was made:

- every component whose mark is in a shipped file is in the index, which
  names that file among those that hold it;
- every component of the table below that the index names has its mark in
  each file the index says holds it;
- every text the index names is in the folder, and the folder holds nothing
  the index does not name.

    check_licences.py kwaro-<version>-win64.zip
"""
import re
import sys
import zipfile

FOLDER = "licencje/"
INDEX = FOLDER + "SPIS.txt"

# A component (the start of its heading in the index) and a mark in the
# binaries that only its code leaves there: a version string or a message
# of its own.
MARKS = [
    ("Data Compression Library (zlib)", rb"inflate 1\.2\.13 Copyright"),
    ("LibPNG", rb"libpng version 1\.6\.39"),
    ("PCRE2 ", rb"PCRE2"),
    ("Freetype 2 ", rb"FreeType"),
    ("HarfBuzz-NG", rb"harfbuzz"),
    ("Secure Hash Algorithm SHA-3 - Keccak", rb"Keccak"),
    ("mingw-w64", rb"Mingw-w64 runtime failure"),
    # GCC's own start-up objects carry its name; libstdc++ its C++ runtime.
    ("Biblioteki uruchomieniowe GCC", rb"GCC: \(GNU\)|__gxx_personality"),
]


def read_index(text):
    """{heading: {"files": [...], "texts": [...]}} from the index."""
    components = {}
    heading = label = None
    for line in text.splitlines():
        if not line.strip() or set(line.strip()) <= {"-", "="}:
            label = None
            continue
        if not line.startswith(" "):
            heading = line.strip()
            components[heading] = {"files": [], "texts": []}
            label = None
            continue
        if heading is None:
            continue
        match = re.match(r"  (\S[^:]*):\s*(.*)$", line)
        if match and line[2] != " ":
            label = {"W plikach": "files", "Teksty": "texts"}.get(match.group(1))
            rest = match.group(2)
        else:
            rest = line.strip()
        if label:
            components[heading][label] += [v.strip() for v in rest.split(",") if v.strip()]
    return components


def main():
    problems = []
    with zipfile.ZipFile(sys.argv[1]) as archive:
        files = {e.filename.split("/", 1)[1]: archive.read(e) for e in archive.infolist() if not e.is_dir()}
    if INDEX not in files:
        sys.exit(f"FAILED: no {INDEX} in {sys.argv[1]}")
    text = files[INDEX].decode("utf-8-sig")
    if "\r\n" not in text:
        problems.append("the index's lines do not end in CR LF")
    index = read_index(text.replace("\r\n", "\n"))

    binaries = {name: data for name, data in files.items() if name.lower().endswith((".exe", ".dll"))}
    for heading_start, mark in MARKS:
        headings = [h for h in index if h.startswith(heading_start)]
        named = {f.replace("\\", "/") for h in headings for f in index[h]["files"]}
        for name, data in sorted(binaries.items()):
            if re.search(mark, data) and name not in named:
                problems.append(f"{name} holds {heading_start}, which the index does not name for it")
        for name in sorted(named):
            if name in binaries and not re.search(mark, binaries[name]):
                problems.append(f"the index names {heading_start} in {name}, which has no mark of it")

    texts = {t.replace("\\", "/") for h in index.values() for t in h["texts"]}
    in_folder = {name for name in files if name.startswith(FOLDER) and name != INDEX}
    for name in sorted(texts - in_folder - {INDEX}):
        problems.append(f"the index names {name}, which the folder lacks")
    for name in sorted(in_folder - texts):
        problems.append(f"{name} is in the folder, but the index does not name it")
    for heading, component in index.items():
        for name in component["files"]:
            if name.replace("\\", "/") not in files and not name.endswith(("-setup.exe", "Odinstaluj.exe")):
                problems.append(f"{heading}: the index names {name}, which the zip lacks")

    if problems:
        sys.exit("FAILED: the licence folder:\n  " + "\n  ".join(problems))
    print(f"{INDEX}: {len(index) - 1} components; each one marked in the binaries named where the index "
          f"says; every text in place")


if __name__ == "__main__":
    main()
