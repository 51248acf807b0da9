#!/usr/bin/python3
"""Lists, for every DLL of a finished Qt build, the files of Qt's source that
went into it: the sources of its objects, the headers they included, and the
source files that generated code was made from (the MIME database that rcc
compresses into Qt6Core.dll, say). The static libraries a DLL links (Qt's
bundled HarfBuzz, say) count as its own; another DLL it imports does not.

    qt-build-inputs.py SOURCE BUILD > inputs.json

Writes {"bin/Qt6Core.dll": ["src/3rdparty/zlib/src/adler32.c", ...], ...},
paths relative to BUILD for the DLLs and to SOURCE for their inputs. The
build's own ninja files tell it all: `ninja -t query` names each output's
inputs, `ninja -t deps` the headers each object included. Files that
configure generated into the build and that went in too are listed as
"build/<path>" (Qt6Core.dll's compressed MIME database, say): no step of the
build says what they were made from.
"""
import json
import os
import subprocess
import sys

source = os.path.realpath(sys.argv[1])
build = os.path.realpath(sys.argv[2])


def ninja(*arguments):
    return subprocess.run(["ninja", "-C", build, *arguments], check=True, capture_output=True,
                          text=True).stdout


def in_build(path):
    """A path of the build as ninja names it (relative to BUILD), or None."""
    absolute = os.path.normpath(os.path.join(build, path))
    if absolute == build or not absolute.startswith(build + os.sep):
        return None
    return os.path.relpath(absolute, build)


def in_source(path):
    absolute = os.path.normpath(os.path.join(build, path))
    if not absolute.startswith(source + os.sep):
        return None
    return os.path.relpath(absolute, source)


def query(paths):
    """{output: (rule, [explicit and implicit inputs])} for each path that
    some edge of the build writes. Order-only inputs are left out: they order
    the build and put nothing into the output."""
    edges = {}
    # A few hundred paths a call keeps the command line short.
    paths = sorted(paths)
    for start in range(0, len(paths), 500):
        target = rule = None
        section = None
        for line in ninja("-t", "query", *paths[start:start + 500]).splitlines():
            if not line.startswith(" "):
                target = line.rstrip(":")
                edges[target] = [None, []]
                section = None
            elif line.startswith("  input: "):
                rule = line.split(": ", 1)[1]
                edges[target][0] = rule
                section = "inputs"
            elif line.startswith("  ") and not line.startswith("    "):
                # "outputs:" (what the path goes into) or "validations:"
                section = None
            elif section == "inputs":
                entry = line.strip()
                if entry.startswith("||"):
                    continue
                edges[target][1].append(entry.lstrip("| "))
    return {path: edge for path, edge in edges.items() if edge[0] is not None}


def header_dependencies(objects):
    """{object: [headers it included]} from ninja's deps log."""
    found = {}
    objects = sorted(objects)
    for start in range(0, len(objects), 500):
        current = None
        for line in ninja("-t", "deps", *objects[start:start + 500]).splitlines():
            if line and not line.startswith(" "):
                current = line.split(":", 1)[0]
                found[current] = []
            elif line.strip() and current is not None:
                found[current].append(line.strip())
    return found


def links_a_binary(rule):
    """Whether RULE links a DLL, plugin or program: reached from another DLL,
    it is that binary's import library, and its code stays in it."""
    return any(kind in rule for kind in ("SHARED_LIBRARY_LINKER", "MODULE_LIBRARY_LINKER",
                                         "EXECUTABLE_LINKER"))


def inputs_of(dll, built):
    """The source files that went into DLL. BUILT: every path that an edge
    of the build writes; the others (the forwarding headers that configure
    wrote, say) have nothing to follow."""
    sources = set()
    seen = {dll}
    level = [dll]
    while level:
        edges = query(level)
        objects = [path for path, (rule, _) in edges.items() if "COMPILER" in rule]
        headers = header_dependencies(objects)
        following = set()
        for path, (rule, inputs) in edges.items():
            if path != dll and links_a_binary(rule):
                continue
            for entry in inputs + headers.get(path, []):
                if (relative := in_source(entry)) is not None:
                    sources.add(relative)
                elif (generated := in_build(entry)) in built:
                    if generated not in seen:
                        seen.add(generated)
                        following.add(generated)
                elif generated is not None and not generated.startswith("include/"):
                    # The forwarding headers under include/ lead to the
                    # source's own, which are listed as well.
                    sources.add(f"build/{generated}")
        level = sorted(following)
    return sorted(sources)


targets = dict(line.rsplit(": ", 1) for line in ninja("-t", "targets", "all").splitlines())
built = set(targets)
# Not the short names (phony) that stand for them.
dlls = sorted(path for path, rule in targets.items() if path.lower().endswith(".dll") and rule != "phony")
json.dump({dll: inputs_of(dll, built) for dll in dlls}, sys.stdout, indent=1, sort_keys=True)
sys.stdout.write("\n")
