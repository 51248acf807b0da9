"""What the Windows packages are made of, component by component: for every
file of the installed folder, the components whose code or data is in it,
and for every component its version, licence, notices and source.

Everything is read from what the files are built from, nothing retyped:
- Qt from its cache (scripts/build-qt-windows.sh): Debian's source package
  as downloaded, the patches applied, and for each DLL the files of Qt's
  source that went into it (source/inputs.json). A library bundled with Qt
  counts for a DLL when a file its qt_attribution.json describes went into
  that DLL; the texts are the ones the attribution names.
- Files from Debian's binary packages (the compiler's runtime, the
  translations, the installer's stub): the package that holds the file
  (dpkg), its version and source, its copyright file and the common
  licences that file refers to.
- The program's own files: those built or kept in this project.

A shipped file that no component claims is an error, named in the message.
"""
import hashlib
import io
import json
import os
import re
import subprocess
import tarfile
from dataclasses import dataclass, field
from pathlib import Path, PurePosixPath

PROGRAM = "kwaro"
QT = "qt"

# The programs and DLLs: the compiler links start-up code of its own into
# each of them (mingw-w64's C runtime start-up, GCC's crtbegin and crtend).
PORTABLE_EXECUTABLE_SUFFIXES = (".exe", ".dll")
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".S", ".s", ".asm")


@dataclass(frozen=True)
class DebianComponent:
    ref: str
    name: str
    # The licence as an SPDX expression, read from the package's copyright
    # file for the parts that are shipped; the file itself ships in full.
    licence: str
    # Besides the files copied from the package: part of every program and
    # DLL, as the compiler links it into each.
    in_every_binary: bool = False


# The Debian packages whose files the Windows packages hold, besides Qt
# (built here from Debian's source). Keyed by binary package.
DEBIAN_COMPONENTS = {
    "gcc-mingw-w64-x86-64-posix-runtime": DebianComponent(
        "gcc-runtime", "Biblioteki uruchomieniowe GCC (libstdc++, libgcc, libssp)",
        "GPL-3.0-or-later WITH GCC-exception-3.1", in_every_binary=True),
    "mingw-w64-x86-64-dev": DebianComponent(
        "mingw-w64", "mingw-w64: kod startowy programów i bibliotek, biblioteka winpthreads",
        "ZPL-2.1 AND MIT AND BSD-3-Clause", in_every_binary=True),
    "qt6-translations-l10n": DebianComponent(
        "qt-translations", "Qt: polskie tłumaczenie tekstów Qt",
        "GPL-3.0-only WITH Qt-GPL-exception-1.0"),
    "nsis-common": DebianComponent(
        "nsis", "NSIS: instalator i deinstalator", "Zlib AND CPL-1.0 AND MIT"),
}

# Qt's attribution files spell a few licences otherwise than the SPDX list:
# "or" for "OR", GPL-2.0, which the list keeps only as a deprecated name of
# GPL-2.0-only, and the licence of ICC's sRGB profile, which has no SPDX
# identifier and so takes a reference of its own.
SPDX_SPELLINGS = [(re.compile(r"(?<=\s)or(?=\s)"), "OR"), (re.compile(r"(?<=\s)and(?=\s)"), "AND"),
                  (re.compile(r"\bGPL-2\.0(?![-.+\w])"), "GPL-2.0-only"),
                  (re.compile(r"^ICC License$"), "LicenseRef-ICC-License")]

# Data that Qt's build does not read from the files its attribution names,
# and where it does read it from: the gradient presets come from a table
# generated once from the CSS that the attribution names; the MIME database
# is compressed at configure time into a file of the build ("build/...").
GENERATED_DATA = {
    "webgradients": ["src/gui/painting/webgradients.cpp"],
    "freedesktop-mime-database": ["build/src/corelib/.rcc/qmimeprovider_database.cpp"],
}

# Data compiled into Qt that Qt 6.4.2's own attribution files leave out
# (later Qt versions list it): freedesktop.org's MIME database, compressed
# into Qt6Core.dll. Its licence text is Qt's own copy.
UNLISTED_ATTRIBUTIONS = [{
    "Id": "freedesktop-mime-database",
    "Name": "Shared MIME-info Database (freedesktop.org)",
    "QtUsage": "Used in Qt Core (QMimeDatabase) when the system has no MIME database.",
    "License": "GNU General Public License v2.0 or later",
    "LicenseId": "GPL-2.0-or-later",
    "LicenseFile": "../../../../../LICENSES/GPL-2.0-or-later.txt",
    "Files": "freedesktop.org.xml",
    "_dir": "src/corelib/mimetypes/mime/packages",
}]


class Unclaimed(Exception):
    """A shipped file, or a file compiled into one, that no component
    accounts for."""


@dataclass
class Component:
    ref: str
    name: str
    version: str
    licence: str = ""          # SPDX expression
    licence_name: str = ""     # where the source names no SPDX licence
    copyright: str = ""
    texts: dict = field(default_factory=dict)   # name in the licence folder -> bytes
    shipped_texts: list = field(default_factory=list)  # their paths as shipped
    files: list = field(default_factory=list)   # shipped files that hold it
    source: str = ""           # where its source is
    source_folder: str = ""    # its folder within Qt's source
    purl: str = ""
    parent: str = ""
    usage: str = ""
    debian: dict = field(default_factory=dict)
    patches: list = field(default_factory=list)


def spdx(expression):
    for pattern, spelling in SPDX_SPELLINGS:
        expression = pattern.sub(spelling, expression)
    return expression


def purl_version(version):
    return version.replace("+", "%2B").replace(":", "%3A").replace("~", "%7E")


def snapshot_url(source_package, source_version):
    return f"https://snapshot.debian.org/package/{source_package}/{source_version}/"


# --- Qt and what it bundles ------------------------------------------------

@dataclass
class Attribution:
    entry: dict
    folder: str   # of its qt_attribution.json, within Qt's source

    @property
    def ref(self):
        return self.entry["Id"]

    def covers(self, path):
        folder = self.folder
        if self.ref in GENERATED_DATA:
            return path in GENERATED_DATA[self.ref]
        if self.entry.get("Path"):
            target = os.path.normpath(os.path.join(folder, self.entry["Path"]))
            return path == target or path.startswith(target + "/")
        if self.entry.get("Files"):
            names = re.split(r"[\s,]+", self.entry["Files"].strip())
            return path in {os.path.normpath(os.path.join(folder, name)) for name in names}
        return path.startswith(folder + "/")

    def licence_files(self):
        entry = self.entry
        names = []
        for key in ("LicenseFile", "LicenseFiles", "CopyrightFile"):
            value = entry.get(key)
            if isinstance(value, str):
                names += [name.strip() for name in value.split(",") if name.strip()]
            elif isinstance(value, list):
                names += value
        return [os.path.normpath(os.path.join(self.folder, name)) for name in names]


def is_licence_text(name):
    lower = PurePosixPath(name).name.lower()
    return "licen" in lower or "copying" in lower


# Of Qt's own files only the head is read: their notices and licence.
HEAD = 4096


def read_qt_source_texts(orig_tarball, wanted, cache_folder=None):
    """{path: bytes} of every attribution file and every licence text, and
    the head of every path in WANTED, read from Debian's original tarball in
    one pass; paths relative to the source's top folder.

    Decompressing the tarball takes some seconds, and the packaging reads it
    once for each package: what it found is kept in CACHE_FOLDER, under a
    name made of the tarball's bytes and the paths wanted."""
    cached = None
    if cache_folder:
        digest = hashlib.sha256()
        with open(orig_tarball, "rb") as data:
            for block in iter(lambda: data.read(1 << 20), b""):
                digest.update(block)
        digest.update("\n".join(sorted(wanted)).encode())
        cached = Path(cache_folder) / f"qt-source-texts-{digest.hexdigest()[:16]}.tar"
        if cached.is_file():
            with tarfile.open(cached) as archive:
                return {m.name: archive.extractfile(m).read() for m in archive if m.isfile()}
    found = {}
    with tarfile.open(orig_tarball) as archive:
        for member in archive:
            if not member.isfile():
                continue
            path = member.name.split("/", 1)[1] if "/" in member.name else member.name
            if (PurePosixPath(path).name == "qt_attribution.json" or path.startswith("LICENSES/")
                    or is_licence_text(path)):
                found[path] = archive.extractfile(member).read()
            elif path in wanted:
                found[path] = archive.extractfile(member).read(HEAD)
    if cached:
        partial = cached.with_suffix(".part")
        with tarfile.open(partial, "w") as archive:
            for path, data in sorted(found.items()):
                member = tarfile.TarInfo(path)
                member.size = len(data)
                archive.addfile(member, io.BytesIO(data))
        os.replace(partial, cached)
    return found


def read_attributions(texts):
    attributions = []
    for path, data in sorted(texts.items()):
        if PurePosixPath(path).name != "qt_attribution.json":
            continue
        # Some hold line breaks inside strings, which Python's parser allows
        # only when it is not strict.
        entries = json.loads(data.decode("utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            attributions.append(Attribution(entry, str(PurePosixPath(path).parent)))
    for entry in UNLISTED_ATTRIBUTIONS:
        attributions.append(Attribution({k: v for k, v in entry.items() if k != "_dir"}, entry["_dir"]))
    return attributions


def compiled_attributions(attributions, inputs):
    """{dll: [attributions compiled into it]} for INPUTS ({dll: [paths]}).

    A bundled library counts for a DLL when one of its sources was compiled
    into it. One whose files are only headers or data (the Unicode tables,
    say) counts where those were included. A DLL that only includes another
    library's headers (qwindows.dll, FreeType's) does not hold that library:
    its code is in the DLL that compiled it."""
    has_sources = {a.ref: any(p.endswith(SOURCE_SUFFIXES) and a.covers(p)
                              for paths in inputs.values() for p in paths)
                   for a in attributions}
    found = {}
    for dll, paths in inputs.items():
        found[dll] = [a for a in attributions
                      if any(a.covers(p) and (p.endswith(SOURCE_SUFFIXES) or not has_sources[a.ref])
                             for p in paths)]
    return found


def unattributed_third_party(attributions, inputs):
    """Files of Qt's src/3rdparty/ that went into a DLL from a folder that no
    attribution describes. (An attribution that lists its files may leave
    out a header or two of its library: sha3's does.)"""
    return sorted({p for paths in inputs.values() for p in paths
                   if p.startswith("src/3rdparty/")
                   and not any(p.startswith(a.folder + "/") for a in attributions)})


def spdx_identifiers_of(data):
    match = re.search(rb"SPDX-License-Identifier:\s*([^\r\n*]+)", data[:HEAD])
    return match.group(1).decode().strip().rstrip("*/ ").strip() if match else None


def copyright_lines(data):
    """The copyright notices at the head of one of Qt's files."""
    return re.findall(r"Copyright \(C\) [^\r\n]*[^\s*/]", data[:HEAD].decode("utf-8", "replace"))


def licence_ids(expression):
    return [t for t in re.split(r"[\s()]+", expression)
            if t and t not in ("OR", "AND", "WITH")]


def patched_paths(debian_tarball, patches):
    """The files of the source that the applied patches change."""
    changed = set()
    with tarfile.open(debian_tarball) as archive:
        for patch in patches:
            data = archive.extractfile(f"debian/patches/{patch}").read().decode("utf-8", "replace")
            for line in data.splitlines():
                if line.startswith("+++ "):
                    path = line[4:].split("\t")[0].strip()
                    changed.add(path.split("/", 1)[1] if "/" in path else path)
    return changed


def read_dsc(path):
    fields = {}
    for line in Path(path).read_text(errors="replace").splitlines():
        if ":" in line and not line.startswith((" ", "-")):
            key, value = line.split(":", 1)
            fields.setdefault(key, value.strip())
    return fields


def qt_components(qt_prefix, shipped_qt, cache_folder=None):
    """The Qt component and the bundled libraries compiled into the shipped
    Qt files. SHIPPED_QT: {shipped path: path within the Qt prefix};
    CACHE_FOLDER: where what was read of Qt's source is kept."""
    record = Path(qt_prefix) / "source"
    dsc_path = next(record.glob("*.dsc"))
    dsc = read_dsc(dsc_path)
    source_package, source_version = dsc["Source"], dsc["Version"]
    upstream = source_version.split("+")[0].split("-")[0]
    patches = (record / "patches-applied").read_text().split()
    inputs = json.loads((record / "inputs.json").read_text())

    shipped_inputs = {}
    for shipped, built in shipped_qt.items():
        if built not in inputs:
            raise Unclaimed(f"{shipped}: Qt's record names no inputs for {built}")
        shipped_inputs[shipped] = inputs[built]
    wanted = {p for paths in shipped_inputs.values() for p in paths}
    texts = read_qt_source_texts(next(record.glob("*.orig.tar.*")), wanted, cache_folder)
    debian_copyright = read_member(next(record.glob("*.debian.tar.*")), "debian/copyright")
    attributions = read_attributions(texts)

    unexplained = unattributed_third_party(attributions, shipped_inputs)
    if unexplained:
        raise Unclaimed("third-party files compiled into Qt without an attribution: "
                        + ", ".join(unexplained[:10]))
    per_file = compiled_attributions(attributions, shipped_inputs)

    # Qt's own licence: the SPDX identifiers of its own files (those no
    # attribution describes) that went into the shipped files.
    expressions, notices = set(), set()
    for paths in shipped_inputs.values():
        for p in paths:
            if not any(a.covers(p) for a in attributions) and p in texts:
                found = spdx_identifiers_of(texts[p])
                if found:
                    expressions.add(found)
                notices.update(copyright_lines(texts[p]))
    expression = " AND ".join(f"({e})" if len(expressions) > 1 else e for e in sorted(expressions))

    read = {p for a in attributions if any(a in v for v in per_file.values())
            for p in a.licence_files()}
    changed = patched_paths(next(record.glob("*.debian.tar.*")), patches) & (read | {"debian/copyright"})
    if changed:
        raise Unclaimed("the applied patches change licence files read from the original source: "
                        + ", ".join(sorted(changed)))

    qt_texts = {}
    for licence in licence_ids(expression):
        name = f"LICENSES/{licence}.txt"
        # Qt's commercial terms apply only to holders of a commercial licence.
        if licence.startswith("LicenseRef-Qt-Commercial"):
            continue
        if name not in texts:
            raise Unclaimed(f"Qt's source holds no text of its licence {licence}")
        qt_texts[f"{licence}.txt"] = texts[name]
    qt_texts["copyright-debian.txt"] = debian_copyright
    qt = Component(
        ref=QT, name="Qt (qtbase)", version=upstream, licence=expression, texts=qt_texts,
        files=sorted(shipped_qt),
        source=f"{source_package} {source_version}",
        purl=f"pkg:deb/debian/{source_package}@{purl_version(source_version)}?arch=source",
        debian={"source": source_package, "source_version": source_version,
                "snapshot": snapshot_url(source_package, source_version)},
        patches=patches, copyright="\n".join(sorted(notices)))
    components = [qt]
    for attribution in attributions:
        holders = sorted(f for f, found in per_file.items() if attribution in found)
        if not holders:
            continue
        entry = attribution.entry
        bundled_texts = {}
        for path in attribution.licence_files():
            if path not in texts:
                raise Unclaimed(f"{attribution.ref}: its licence file {path} is not in Qt's source")
            name = PurePosixPath(path).name
            bundled_texts[name if "." in name else name + ".txt"] = texts[path]
        copyright = entry.get("Copyright", "")
        if isinstance(copyright, list):
            copyright = "\n".join(copyright)
        components.append(Component(
            ref=f"{QT}/{attribution.ref}", name=entry.get("Name", attribution.ref),
            version=str(entry.get("Version", "") or ""),
            licence=spdx(entry["LicenseId"]) if entry.get("LicenseId") else "",
            licence_name="" if entry.get("LicenseId") else entry.get("License", ""),
            copyright=copyright.strip(), texts=bundled_texts, files=holders, parent=QT,
            source_folder=attribution.folder, usage=entry.get("QtUsage", "")))
    return components


def read_member(tarball, name):
    with tarfile.open(tarball) as archive:
        for member in archive:
            if member.name.lstrip("./") == name:
                return archive.extractfile(member).read()
    raise Unclaimed(f"{tarball} holds no {name}")


# --- Debian's binary packages ----------------------------------------------

COMMON_LICENCE = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])")


def debian_package_of(path):
    result = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True, text=True)
    if result.returncode != 0:
        result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return result.stdout.split(":", 1)[0].split(",")[0].strip()


def debian_component(package, files):
    known = DEBIAN_COMPONENTS.get(package)
    if known is None:
        raise Unclaimed(f"{', '.join(files)}: from the Debian package {package}, "
                        "which the list of components (pkg/windows/components.py) lacks")
    version, source, source_version, architecture = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}\t${source:Package}\t${source:Version}\t${Architecture}", package],
        check=True, capture_output=True, text=True).stdout.split("\t")
    copyright_path = Path(f"/usr/share/doc/{package}/copyright")
    copyright = copyright_path.read_bytes()
    texts = {"copyright-debian.txt": copyright}
    for name in sorted(set(COMMON_LICENCE.findall(copyright.decode("utf-8", "replace")))):
        licence = Path("/usr/share/common-licenses") / name
        if licence.is_file():
            texts[f"{name}.txt"] = licence.read_bytes()
    return Component(
        ref=known.ref, name=known.name, version=version, licence=known.licence, texts=texts,
        files=sorted(files), source=f"{source} {source_version}",
        purl=f"pkg:deb/debian/{package}@{purl_version(version)}?arch={architecture}&distro=debian-12",
        debian={"package": package, "version": version, "source": source,
                "source_version": source_version,
                "snapshot": snapshot_url(source, source_version)})


# --- The whole folder --------------------------------------------------------

def under(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return path == folder or path.startswith(folder + os.sep)


def build_model(installed, origins, qt_prefix, project_folders, installer_files, installer_stub,
                program, cache_folder=None):
    """The components of the INSTALLED folder and their shipped files.

    ORIGINS: {shipped path: the file it was copied from}; PROJECT_FOLDERS:
    the source and build folders of this project; INSTALLER_FILES: the files
    the installer adds (itself, the uninstaller it writes), made from
    INSTALLER_STUB; PROGRAM: {name, display_name, version, ...}."""
    shipped = sorted(str(p.relative_to(installed).as_posix())
                     for p in Path(installed).rglob("*") if p.is_file())
    program_files, qt_files, debian_files = [], {}, {}
    qt_prefix = os.path.realpath(qt_prefix)
    for path in shipped:
        origin = origins.get(path)
        if origin is None:
            raise Unclaimed(f"{path}: shipped, but no install rule says where it comes from")
        if under(origin, qt_prefix):
            qt_files[path] = os.path.relpath(os.path.realpath(origin), qt_prefix)
        elif any(under(origin, folder) for folder in project_folders):
            program_files.append(path)
        else:
            package = debian_package_of(origin)
            if package is None:
                raise Unclaimed(f"{path}: copied from {origin}, which no Debian package holds")
            debian_files.setdefault(package, []).append(path)

    components = [Component(ref=PROGRAM, name=program["display_name"], version=program["version"],
                            licence_name=program["licence"], files=sorted(program_files),
                            source=program["supplier"])]
    if qt_files:
        components += qt_components(qt_prefix, qt_files, cache_folder)
    binaries = [p for p in shipped if p.lower().endswith(PORTABLE_EXECUTABLE_SUFFIXES)]
    for package, files in sorted(debian_files.items()):
        component = debian_component(package, files)
        if DEBIAN_COMPONENTS[package].in_every_binary:
            component.files = sorted(set(component.files) | set(binaries))
        components.append(component)
    if installer_stub:
        stub_package = debian_package_of(installer_stub)
        if stub_package is None:
            raise Unclaimed(f"the installer's stub {installer_stub} is in no Debian package")
        components.append(debian_component(stub_package, installer_files))
        program_component = components[0]
        # The uninstaller is the stub with the program's own script.
        program_component.files = sorted(set(program_component.files) | set(installer_files))
    return components
