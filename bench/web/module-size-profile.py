#!/usr/bin/env python3
"""Where the bytes of the core's module go, as Markdown tables for
bench/RESULTS.md:

- the module's parts: the glue (the JavaScript around the WebAssembly) and
  the WebAssembly's sections;
- the code by where it comes from (the program's own, libc++, musl,
  embind, the allocator...) and its largest functions, as the optimiser
  left them (the sizes are the function bodies in the code section, the
  names those of the symbol map emscripten writes with --emit-symbol-map);
- the constant data the same way (the sizes the linker's map gives each
  symbol: the optimiser moves data little).

    module-size-profile.py CORE_JS SYMBOL_MAP LINK_MAP [TOP]

CORE_JS is the module as linked with -sSINGLE_FILE (the WebAssembly inside
it in base64), SYMBOL_MAP its .symbols file, LINK_MAP the map wasm-ld wrote
with --Map. TOP functions and data symbols are listed (20).
"""
import base64
import re
import subprocess
import sys
from collections import defaultdict

SECTION_NAMES = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global",
                 7: "export", 8: "start", 9: "elem", 10: "code", 11: "data", 12: "data count"}


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(wasm):
    if wasm[:4] != b"\0asm":
        sys.exit("module-size-profile.py: no WebAssembly in the module")
    at = 8
    while at < len(wasm):
        kind = wasm[at]
        size, start = leb(wasm, at + 1)
        yield kind, wasm[start:start + size], start - at + size
        at = start + size


def imported_functions(payload):
    count, at = leb(payload, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(payload, at)
            at += length
        kind = payload[at]
        at += 1
        if kind == 0:  # function: its type index
            _, at = leb(payload, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            at += 1
            flags, at = leb(payload, at)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(payload, at)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        elif kind == 3:  # global: value type, mutability
            at += 2
    return functions


def function_sizes(payload):
    count, at = leb(payload, 0)
    for _ in range(count):
        size, body = leb(payload, at)
        yield body - at + size
        at = body + size


def demangle(names):
    try:
        result = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True)
        return result.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return names


def origin(name, source=""):
    """Where a function or datum comes from, by its name and, for data, the
    object the linker took it from."""
    if name.startswith("<internal>"):
        return "string literals of every part, merged by the linker"
    if re.search(r"\bkwaro::", name):
        return "the program (catalogue, order, web)"
    if "emscripten::" in name or name.startswith(("_embind", "_emval", "embind")) or "libembind" in source:
        return "embind (the bindings to JavaScript)"
    if "std::" in name or "libc++" in source or name.startswith(("__cxa", "__cxx", "__gxx", "operator new",
                                                                 "operator delete", "typeinfo", "vtable")):
        return "libc++ and libc++abi"
    if any(word in name for word in ("malloc", "free", "emmalloc", "dlmalloc", "sbrk", "memalign")) \
            or "emmalloc" in source or "dlmalloc" in source:
        return "the allocator"
    if "libcompiler_rt" in source or re.match(r"__(add|sub|mul|div|fix|float|trunc|extend|ashl|lshr|ashr)", name):
        return "compiler-rt"
    return "musl and the rest of the runtime"


def link_map_data(path):
    """(size, name, input section) of every datum in the linker's map: its
    symbols, or the input section itself where it has none (the merged
    string literals)."""
    data = []
    in_data = in_segment = False
    section = None  # [size, name, symbols found]
    with open(path, encoding="utf-8", errors="replace") as file:
        for line in file:
            # The map's columns: address ("-" outside memory), offset,
            # size, then a section of the module or a segment of its memory
            # (one space), an input section (nine) or a symbol in it
            # (seventeen).
            match = re.match(r"\s*(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+) (\s*)(.*)", line.rstrip("\n"))
            if not match:
                continue
            size, indent, what = int(match.group(3), 16), len(match.group(4)), match.group(5)
            if indent == 0 and match.group(1) == "-":  # a section of the module
                if section and not section[2]:
                    data.append((section[0], section[1], section[1]))
                section = None
                in_data = what == "DATA"
            elif not in_data:
                continue
            elif indent == 0:  # a segment: .bss is zeros, not in the file
                if section and not section[2]:
                    data.append((section[0], section[1], section[1]))
                section = None
                in_segment = what != ".bss"
            elif not in_segment:
                continue
            elif indent <= 8:
                if section and not section[2]:
                    data.append((section[0], section[1], section[1]))
                section = [size, what, 0]
            elif section is not None:
                section[2] += 1
                data.append((size, what, section[1]))
    if section and not section[2]:
        data.append((section[0], section[1], section[1]))
    return data


def table(head, rows):
    lines = ["| " + " | ".join(head) + " |", "| " + " | ".join("---" for _ in head) + " |"]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def kb(size):
    return f"{size / 1000:.1f} KB"


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    core_path, symbols_path, map_path = sys.argv[1:4]
    top = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    with open(core_path, encoding="utf-8") as file:
        core = file.read()
    found = re.search(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)", core)
    if not found:
        sys.exit("module-size-profile.py: the module holds no WebAssembly in base64")
    wasm = base64.b64decode(found.group(1))
    glue = len(core.encode("utf-8")) - len(found.group(1))

    parts = [("glue (JavaScript)", glue), ("WebAssembly in base64", len(found.group(1)))]
    wasm_parts = defaultdict(int)
    bodies = []
    imports = 0
    for kind, payload, size in sections(wasm):
        wasm_parts[SECTION_NAMES.get(kind, f"section {kind}")] += size
        if kind == 2:
            imports = imported_functions(payload)
        elif kind == 10:
            bodies = list(function_sizes(payload))

    names = {}
    with open(symbols_path, encoding="utf-8") as file:
        for line in file:
            index, _, name = line.rstrip("\n").partition(":")
            # Characters a name section may not hold come escaped: \\28 is "(".
            names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    mangled = [names.get(imports + k, f"function {imports + k}") for k in range(len(bodies))]
    functions = list(zip(bodies, mangled))
    data = link_map_data(map_path)

    print(f"The module: {kb(len(core.encode('utf-8')))}, its WebAssembly {kb(len(wasm))}.\n")
    print(table(["part", "bytes"], [(name, size) for name, size in parts]))
    print()
    print(table(["WebAssembly section", "bytes"],
                sorted(wasm_parts.items(), key=lambda item: -item[1])))
    for title, items in (("code", [(size, name, "") for size, name in functions]), ("data", data)):
        by_origin = defaultdict(lambda: [0, 0])
        for size, name, source in items:
            place = by_origin[origin(name, source)]
            place[0] += size
            place[1] += 1
        print()
        print(table([f"{title}, from", "bytes", "symbols"],
                    [(name, size, count) for name, (size, count) in sorted(by_origin.items(), key=lambda i: -i[1][0])]))
        print()
        shorten = lambda name: name if len(name) <= 110 else name[:107] + "..."
        print(table([f"largest {title}", "bytes"],
                    [(shorten(name).replace("|", "\\|"), size) for size, name, _ in sorted(items, key=lambda i: -i[0])[:top]]))


if __name__ == "__main__":
    main()
