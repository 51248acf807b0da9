#!/usr/bin/python3
"""Writes the release's bill of materials, CycloneDX 1.5 JSON, from the
packages in DIST as they are:

- the program (the BOM's subject): its name, version, maker and licence;
- each package of the release (the .deb, the Windows installer, zip and MSI
  package, the archive of Qt's source) as a file with its SHA-256, and
  within it every file it holds, with its SHA-256;
- for Windows, every component in those files (pkg/windows/components.json,
  written with the licence folder): Qt with Debian's revision, the patches
  applied and the libraries compiled into it, the compiler's runtime,
  winpthreads, the translations, NSIS; each with its licence as SPDX
  identifiers, a package URL where it comes from Debian, and where it
  occurs (the package and the path of each file that holds it);
- for the .deb, its runtime dependencies as its control file declares them;
- the web edition's page (*-web.html), and Emscripten, whose runtime and C
  and C++ libraries are compiled into it, by the version the page was built
  with (--emscripten-version, from the Debian 13 root); and the closure
  compiler that minified Emscripten's JavaScript in it, a build tool none of
  whose own code is in the page, by the version web/closure/package-lock.json
  pins.

A file of the zip or the installer that no component claims, or a
component's file that the package lacks, stops it with a message naming it.
The installer is unpacked with 7-Zip to list what it really holds, and must
hold the zip's files; the MSI package, read by msiextract and msidump, must
install exactly the zip's files, byte for byte, and holds besides them its
custom action's DLL (Binary/KwaroActions), the program's own code with
mingw-w64's startup code.

    write-sbom.py DIST [--windows-components components.json]
                       [--emscripten-version VERSION]

Writes DIST/<program>-<version>.cdx.json; the same bytes for the same
packages (the time is SOURCE_DATE_EPOCH, the serial number derived from the
packages' checksums).
"""
import argparse
import datetime
import hashlib
import io
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import uuid
import zipfile
from pathlib import Path


def fail(message):
    sys.exit(f"write-sbom.py: {message}")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashes(data):
    return [{"alg": "SHA-256", "content": sha256(data)}]


def licences(expression="", name=""):
    # An identifier of the SPDX list stands alone; anything else is an
    # expression (a LicenseRef- is one too).
    if expression and (re.search(r"\s", expression) or expression.startswith("LicenseRef-")):
        return [{"expression": expression}]
    if expression:
        return [{"license": {"id": expression}}]
    return [{"license": {"name": name}}] if name else []


def file_component(ref, name, data, members=None):
    component = {"bom-ref": ref, "type": "file", "name": name, "hashes": hashes(data)}
    if members:
        component["components"] = members
    return component


# --- What each package holds -----------------------------------------------

def zip_files(path):
    """{path inside the program's folder: bytes} of the Windows zip."""
    files = {}
    with zipfile.ZipFile(path) as archive:
        for entry in archive.infolist():
            if entry.is_dir():
                continue
            top, _, inner = entry.filename.partition("/")
            files[inner] = archive.read(entry)
    return files


def installer_files(path):
    """{path: bytes} of what the NSIS installer unpacks, read by 7-Zip; the
    uninstaller that it writes at install time is NSIS's own reconstruction."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["7zz", "x", "-y", f"-o{folder}", str(path)], check=True, capture_output=True)
        files = {}
        for file in sorted(Path(folder).rglob("*")):
            if file.is_file():
                files[file.relative_to(folder).as_posix()] = file.read_bytes()
        # 7-Zip keeps NSIS's plugins folder of the installer's own run. The
        # installer unpacks into a work folder beside the program's
        # ("<folder>.nowy", or "<folder>.nowy-2" where that name is someone
        # else's) and writes its uninstaller under a temporary name, both
        # renamed into place once whole.
        return {unpacked_name(p): d for p, d in files.items() if not p.startswith("$PLUGINSDIR/")}


def msi_files(path):
    """{path inside the program's folder: bytes} that the MSI package
    installs (msiextract writes them under the folder's name, "KWARO/..."),
    and its Binary table's DLL as "Binary/KwaroActions"."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["msiextract", "-C", f"{folder}/files", str(path)], check=True, capture_output=True)
        subprocess.run(["msidump", "--streams", "--tables", str(path)], cwd=folder, check=True,
                       capture_output=True)
        files = {}
        for file in sorted(Path(folder, "files").rglob("*")):
            if file.is_file():
                _, _, inner = file.relative_to(Path(folder, "files")).as_posix().partition("/")
                files[inner] = file.read_bytes()
        actions = Path(folder, "Binary", "Binary.KwaroActions")
        return files, {"Binary/KwaroActions": actions.read_bytes()}


def unpacked_name(path):
    """The installed path of a file 7-Zip shows at the place the installer
    unpacks it to, the work folder's variable, which 7-Zip names by its
    number: "$_61_/Odinstaluj.exe.nowy" is "Odinstaluj.exe"."""
    path = re.sub(r"^\$_[0-9]+_/", "", path)
    return path.removesuffix(".nowy") if path.endswith(".exe.nowy") else path


def deb_files(path):
    files = {}
    stream = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(path)], check=True,
                            capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(stream)) as archive:
        for member in archive:
            if member.isfile():
                files[member.name.lstrip("./").lstrip("/")] = archive.extractfile(member).read()
    return files


def tar_files(path):
    files = {}
    with tarfile.open(path) as archive:
        for member in archive:
            if member.isfile():
                files[member.name] = archive.extractfile(member).read()
    return files


def deb_field(path, name):
    return subprocess.run(["dpkg-deb", "--field", str(path), name], check=True, capture_output=True,
                          text=True).stdout.strip()


# --- The document -------------------------------------------------------------

def windows_components(model, packages):
    """The components of the Windows packages, each with the places it
    occurs in. PACKAGES: {package file name: {path: bytes}}."""
    by_file = {}
    for component in model["components"]:
        for path in component["files"] + component["texts"]:
            by_file.setdefault(path, []).append(component["ref"])
    for package, files in packages.items():
        for path in files:
            if path not in by_file:
                fail(f"{package}: {path} is shipped, but no component claims it")

    def occurrences(component):
        places = []
        for path in component["files"] + component["texts"]:
            found = [package if path == package else f"{package}/{path}"
                     for package, files in sorted(packages.items()) if path == package or path in files]
            if not found:
                fail(f"no package holds {path}, which holds {component['name']}")
            places += found
        return [{"location": place} for place in sorted(places)]

    def describe(component):
        # Debian's components by the package they come from; the rest by
        # the name their source gives; the index's name as the description.
        debian = component["debian"]
        described = {
            "bom-ref": component["ref"],
            "type": "library" if component["ref"] != "nsis" else "application",
            "name": debian.get("package") or component["name"],
        }
        if component["version"]:
            described["version"] = component["version"]
        described["licenses"] = licences(component["licence"], component["licence_name"])
        if component["copyright"]:
            described["copyright"] = component["copyright"]
        if component["purl"]:
            described["purl"] = component["purl"]
        references = []
        if debian.get("snapshot"):
            references.append({"type": "distribution", "url": debian["snapshot"],
                               "comment": "Debian's source package"})
        if component["parent"]:
            described["description"] = f"Compiled into Qt from its source, folder {component['source_folder']}"
        elif described["name"] != component["name"]:
            described["description"] = component["name"]
        if component["patches"]:
            described["pedigree"] = {
                "notes": f"Debian's source package {debian['source']} {debian['source_version']}, "
                         "with these of Debian's patches applied",
                "patches": [patch(name) for name in component["patches"]],
            }
        if references:
            described["externalReferences"] = references
        described["evidence"] = {"occurrences": occurrences(component)}
        return described

    top = []
    nested = {}
    program = {}
    for component in model["components"]:
        if component["ref"] == "kwaro":
            program = {"occurrences": occurrences(component)}
            continue
        described = describe(component)
        if component["parent"]:
            nested.setdefault(component["parent"], []).append(described)
        else:
            top.append(described)
    for described in top:
        if described["bom-ref"] in nested:
            described["components"] = nested[described["bom-ref"]]
    return top, program


def patch(name):
    described = {"type": "backport", "diff": {"url": f"debian/patches/{name}"}}
    cve = re.match(r"(?i)(cve-\d{4}-\d+)", name)
    if cve:
        identifier = cve.group(1).upper()
        described["resolves"] = [{"type": "security", "id": identifier,
                                  "source": {"name": "NVD",
                                             "url": f"https://nvd.nist.gov/vuln/detail/{identifier}"}}]
    return described


def deb_dependencies(path, ref):
    """Components for the package's declared Depends and Recommends, and the
    dependency of the package on them."""
    components, depends = [], []
    for field, scope in (("Depends", "required"), ("Recommends", "optional")):
        for clause in filter(None, (c.strip() for c in deb_field(path, field).split(","))):
            for alternative in (a.strip() for a in clause.split("|")):
                name = alternative.split()[0].split(":")[0]
                dependency_ref = f"deb-dependency:{name}"
                if any(c["bom-ref"] == dependency_ref for c in components):
                    continue
                components.append({
                    "bom-ref": dependency_ref, "type": "library", "name": name, "scope": scope,
                    "purl": f"pkg:deb/debian/{name}?distro=debian",
                    "properties": [{"name": f"debian:{field}", "value": clause}],
                })
                depends.append(dependency_ref)
    return components, {"ref": ref, "dependsOn": sorted(depends)}


def closure_compiler_version():
    """The closure compiler's version as the build installs it, from the
    lock file it is pinned in."""
    lock = Path(__file__).resolve().parent.parent / "web" / "closure" / "package-lock.json"
    try:
        return json.loads(lock.read_text())["packages"]["node_modules/google-closure-compiler"]["version"]
    except (OSError, KeyError, ValueError) as error:
        fail(f"no version of the closure compiler in {lock}: {error}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("dist", type=Path)
    parser.add_argument("--windows-components", type=Path)
    parser.add_argument("--emscripten-version")
    arguments = parser.parse_args()
    dist = arguments.dist

    debs = sorted(dist.glob("*.deb"))
    zips = sorted(dist.glob("*-win64.zip"))
    setups = sorted(dist.glob("*-win64-setup.exe"))
    msis = sorted(dist.glob("*-win64.msi"))
    sources = sorted(dist.glob("*-qt-source.tar"))
    webs = sorted(dist.glob("*-web.html"))
    if len(debs) > 1 or len(zips) > 1 or len(setups) > 1 or len(msis) > 1 or len(sources) > 1 or len(webs) > 1:
        fail(f"{dist} holds more than one package of a kind")
    if bool(zips) != bool(setups) or bool(zips) != bool(msis) or (zips and not arguments.windows_components):
        fail("the Windows installer, zip and MSI package come together, with their components.json")
    if webs and not arguments.emscripten_version:
        fail("the web page comes with the version of Emscripten it was built with")

    model = json.loads(arguments.windows_components.read_text()) if zips else None
    if model:
        program = model["program"]
    else:
        program = {"name": deb_field(debs[0], "Package"), "version": deb_field(debs[0], "Version"),
                   "display_name": deb_field(debs[0], "Package"),
                   "supplier": deb_field(debs[0], "Maintainer").split("<")[0].strip(),
                   "url": deb_field(debs[0], "Homepage"), "licence": "proprietary"}
    if debs and deb_field(debs[0], "Version") != program["version"]:
        fail(f"{debs[0].name} is version {deb_field(debs[0], 'Version')}, the Windows packages {program['version']}")

    packages = []
    components = []
    dependencies = []
    checksums = []
    for deb in debs:
        files = deb_files(deb)
        ref = f"package:{deb.name}"
        members = [file_component(f"{ref}/{p}", p, d) for p, d in sorted(files.items())]
        packages.append(file_component(ref, deb.name, deb.read_bytes(), members))
        found, dependency = deb_dependencies(deb, ref)
        components += found
        dependencies.append(dependency)
    windows = {}
    for archive in zips:
        windows[archive.name] = zip_files(archive)
    for setup in setups:
        files = installer_files(setup)
        zipped = next(iter(windows.values()))
        # The same files by name; signed, their bytes differ by the time of
        # each package's signatures.
        for path in sorted(set(zipped) ^ (set(files) - set(model["installer_files"]))):
            fail(f"{path} is in only one of {setup.name} and the zip")
        windows[setup.name] = files
    # The MSI package is built from the zip's files: the same bytes, signed
    # or not.
    msi_actions = {}
    for msi in msis:
        files, msi_actions[msi.name] = msi_files(msi)
        zipped = next(iter(windows[z.name] for z in zips))
        for path in sorted(set(zipped) | set(files)):
            if zipped.get(path) != files.get(path):
                fail(f"{msi.name} and the zip differ in {path}")
        windows[msi.name] = files
    for name, files in sorted(windows.items()):
        ref = f"package:{name}"
        members = [file_component(f"{ref}/{p}", p, d)
                   for p, d in sorted({**files, **msi_actions.get(name, {})}.items())]
        packages.append(file_component(ref, name, (dist / name).read_bytes(), members))
    for source in sources:
        ref = f"package:{source.name}"
        members = [file_component(f"{ref}/{p}", p, d) for p, d in sorted(tar_files(source).items())]
        packages.append(file_component(ref, source.name, source.read_bytes(), members))
    for page in webs:
        ref = f"package:{page.name}"
        packages.append(file_component(ref, page.name, page.read_bytes()))
        version = arguments.emscripten_version
        components.append({
            "bom-ref": "emscripten", "type": "library", "name": "emscripten", "version": version,
            "description": "Emscripten's JavaScript runtime and its C and C++ libraries (musl, libc++, "
                           "libc++abi, compiler-rt), compiled into the web page with the program's core",
            "licenses": licences("MIT AND NCSA AND Apache-2.0 WITH LLVM-exception"),
            "purl": f"pkg:deb/debian/emscripten@{version.replace('+', '%2B').replace('~', '%7E')}"
                    "?arch=all&distro=debian-13",
            "evidence": {"occurrences": [{"location": page.name}]},
        })
        closure = closure_compiler_version()
        components.append({
            "bom-ref": "google-closure-compiler", "type": "application", "name": "google-closure-compiler",
            "version": closure, "scope": "excluded",
            "description": "The closure compiler that minified Emscripten's JavaScript runtime in the web page "
                           "when it was built; none of its own code is in the page",
            "licenses": licences("Apache-2.0"),
            "purl": f"pkg:npm/google-closure-compiler@{closure}",
        })
    program_evidence = None
    if model:
        found, program_evidence = windows_components(model, windows)
        # The custom action's DLL: the program's code and mingw-w64's
        # startup code.
        for name, actions in msi_actions.items():
            for path in actions:
                place = {"location": f"{name}/{path}"}
                program_evidence["occurrences"].append(place)
                for component in found:
                    if component["bom-ref"] == "mingw-w64":
                        component["evidence"]["occurrences"].append(place)
        components = found + components
        for component in components:
            if component["bom-ref"] == "qt" and sources:
                component.setdefault("externalReferences", []).insert(
                    0, {"type": "distribution", "url": sources[0].name,
                        "comment": "The source the shipped Qt libraries were built from, with the build script"})

    for package in packages:
        checksums.append(package["hashes"][0]["content"])
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    subject = {
        "bom-ref": program["name"], "type": "application", "name": program["name"],
        "version": program["version"], "description": program["display_name"],
        "supplier": {"name": program["supplier"], "url": [program["url"]]},
        "licenses": licences(name=program["licence"]),
    }
    if program_evidence:
        subject["evidence"] = program_evidence
    bom = {
        "$schema": "http://cyclonedx.org/schema/bom-1.5.schema.json",
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "serialNumber": "urn:uuid:" + str(uuid.uuid5(uuid.NAMESPACE_URL, program["url"] + "/" + " ".join(checksums))),
        "version": 1,
        "metadata": {
            "timestamp": datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
                                          .strftime("%Y-%m-%dT%H:%M:%SZ"),
            "tools": {"components": [{"type": "application", "name": "write-sbom.py",
                                      "supplier": {"name": program["supplier"]}}]},
            "component": subject,
            "supplier": {"name": program["supplier"], "url": [program["url"]]},
        },
        "components": packages + components,
        "dependencies": dependencies,
    }
    target = dist / f"{program['name']}-{program['version']}.cdx.json"
    target.write_text(json.dumps(bom, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    print(target)


if __name__ == "__main__":
    main()
