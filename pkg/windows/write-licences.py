#!/usr/bin/python3
"""Writes the licence folder into the installed folder of the Windows
program, and the model of its components for the bill of materials:

  licencje/SPIS.txt          the index, in Polish: each component, its
                             version, licence, the shipped files that hold
                             it, its texts here and where its source is
  licencje/<component>/...   the licence texts and copyright notices, as
                             the sources have them

Run at install time (pkg/windows/CMakeLists.txt), after the DLLs are in
place; stops with a message naming any shipped file that no component
claims. See components.py for where each piece comes from.
"""
import argparse
import json
import shutil
import sys
import textwrap
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source folder
sys.path.insert(0, str(Path(__file__).resolve().parent))
import components as model  # noqa: E402

FOLDER = "licencje"
INDEX = "SPIS.txt"
WIDTH = 78


def windows_path(path):
    return path.replace("/", "\\")


def field_lines(label, text):
    """A labelled field, its text wrapped under the label's column."""
    indent = " " * 18
    wrapped = textwrap.wrap(text, WIDTH, initial_indent=f"  {label + ':':<16}", subsequent_indent=indent,
                            break_on_hyphens=False, break_long_words=False)
    return wrapped or [f"  {label}:"]


def source_text(component, program, qt_archive):
    if component.ref == model.PROGRAM:
        return None
    if component.parent == model.QT:
        return f"w kodzie źródłowym Qt (wyżej), folder {component.source_folder}"
    debian = component.debian
    where = f"pakiet źródłowy Debiana {debian['source']} {debian['source_version']}"
    if component.patches:
        where += " z poprawkami " + ", ".join(component.patches)
    where += f": {debian['snapshot']}"
    if component.ref == model.QT:
        where = (f"plik {qt_archive}, publikowany przez {program['supplier']} obok pakietów tej "
                 f"wersji (ze skryptem budowania bibliotek); także {where}")
    return where


def index_text(components, program, qt_archive, installer_files):
    title = f"Składniki innych autorów w programie {program['display_name']} {program['version']}"
    # The program's own files first, then what the installer adds.
    own = ", ".join(windows_path(f) for f in sorted(components[0].files,
                                                     key=lambda f: f in installer_files))
    lines = [title, "=" * len(title), ""]
    lines += textwrap.wrap(
        f"Program {program['display_name']} ({own}) jest własnością firmy {program['supplier']}. "
        "Pozostałe pliki programu zawierają, w całości lub w części, oprogramowanie innych "
        "autorów, rozpowszechniane na warunkach ich licencji. Niżej każdy z tych składników: "
        "jego wersja, licencja (identyfikator SPDX), pliki, które go zawierają, teksty licencji "
        "i informacje o prawach autorskich w tym folderze oraz miejsce, gdzie jest jego kod "
        "źródłowy.", WIDTH)
    for component in components[1:]:
        lines += [""] if component.parent else ["", "-" * WIDTH]
        heading = f"{component.name} {component.version}".strip()
        if component.parent:
            heading += " (część Qt)"
        lines.append(heading)
        lines += field_lines("Licencja", component.licence or component.licence_name)
        if component.ref == model.QT:
            # The LGPL asks that the user be told, with each copy, that the
            # library is used under it.
            lines += field_lines("Warunki", f"{program['supplier']} korzysta z Qt na warunkach licencji "
                                            "LGPL-3.0-only; biblioteki Qt można zastąpić innymi, "
                                            "zgodnymi z nimi wersjami")
        lines += field_lines("W plikach", ", ".join(windows_path(f) for f in component.files))
        if component.texts:
            lines += field_lines("Teksty", ", ".join(windows_path(f"{FOLDER}/{component.ref}/{name}")
                                                     for name in component.texts))
        lines += field_lines("Kod źródłowy", source_text(component, program, qt_archive))
        if component.copyright:
            lines.append("  Prawa autorskie:")
            lines += ["    " + line.strip() for line in component.copyright.splitlines() if line.strip()]
    return "\ufeff" + "\r\n".join(line.rstrip() for line in lines) + "\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installed", required=True, type=Path)
    parser.add_argument("--origins", required=True, type=Path,
                        help="lines 'shipped path<TAB>file it was copied from'")
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--project-folder", action="append", default=[])
    parser.add_argument("--installer-file", action="append", default=[])
    parser.add_argument("--installer-stub")
    parser.add_argument("--qt-source-archive", required=True)
    parser.add_argument("--program", required=True, type=Path, help="a JSON file: name, display_name, version, supplier, "
                                                         "url, licence")
    parser.add_argument("--model", required=True, type=Path)
    parser.add_argument("--cache-folder", help="where what was read of Qt's source is kept between runs")
    arguments = parser.parse_args()

    program = json.loads(Path(arguments.program).read_text())
    origins = dict(line.split("\t", 1) for line in arguments.origins.read_text().splitlines() if line)
    folder = arguments.installed / FOLDER
    shutil.rmtree(folder, ignore_errors=True)
    try:
        components = model.build_model(arguments.installed, origins, arguments.qt_prefix,
                                       arguments.project_folder, arguments.installer_file,
                                       arguments.installer_stub, program, arguments.cache_folder)
    except model.Unclaimed as error:
        sys.exit(f"write-licences.py: {error}")

    for component in components:
        for name, data in component.texts.items():
            path = folder / component.ref / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            component.shipped_texts.append(f"{FOLDER}/{component.ref}/{name}")
    (folder / INDEX).write_text(index_text(components, program, arguments.qt_source_archive,
                                           arguments.installer_file),
                                encoding="utf-8", newline="")
    components[0].shipped_texts.append(f"{FOLDER}/{INDEX}")

    description = {
        "program": program,
        "licence_folder": FOLDER,
        "index": f"{FOLDER}/{INDEX}",
        "installer_files": arguments.installer_file,
        "components": [{
            "ref": c.ref, "name": c.name, "version": c.version, "licence": c.licence,
            "licence_name": c.licence_name, "files": c.files,
            "texts": c.shipped_texts, "purl": c.purl, "parent": c.parent,
            "source": c.source, "source_folder": c.source_folder, "debian": c.debian,
            "patches": c.patches, "copyright": c.copyright,
        } for c in components],
    }
    arguments.model.write_text(json.dumps(description, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
