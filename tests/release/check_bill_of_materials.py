"""Holds the bill of materials to the release folder it describes, read
independently of the code that wrote it: every file of the folder is a
component with its SHA-256; every file inside the zip, the MSI package and
the .deb is a component of its package with its SHA-256, and the MSI
package's are the zip's, byte for byte; every file of the zip is where
some component occurs; Qt names Debian's source package, the patches
applied and the libraries compiled into it.

    check_bill_of_materials.py BOM.cdx.json DIST
"""
import hashlib
import io
import json
import subprocess
import sys
import tarfile
import tempfile
import zipfile
from pathlib import Path

bom_path, dist = Path(sys.argv[1]), Path(sys.argv[2])
bom = json.loads(bom_path.read_text())
problems = []


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def digest(component):
    return next((h["content"] for h in component.get("hashes", []) if h["alg"] == "SHA-256"), None)


top = {c["name"]: c for c in bom["components"] if c["type"] == "file"}
for path in sorted(dist.iterdir()):
    # The checksums, this file and the notice of the release are about the
    # packages, not among them.
    if path.name in ("SHA256SUMS", "kwaro-latest.json", bom_path.name):
        continue
    # The apt repository: the release's .deb again, and the last release's.
    if path.is_dir():
        continue
    component = top.get(path.name)
    if component is None:
        problems.append(f"{path.name} is not in the bill of materials")
    elif digest(component) != sha256(path.read_bytes()):
        problems.append(f"{path.name}: the bill of materials has another SHA-256")


def members_of(path):
    if path.suffix == ".msi":
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["msiextract", "-C", folder, str(path)], check=True, capture_output=True)
            return {f.relative_to(folder).as_posix().split("/", 1)[1]: f.read_bytes()
                    for f in Path(folder).rglob("*") if f.is_file()}
    if path.suffix == ".zip":
        with zipfile.ZipFile(path) as archive:
            return {e.filename.split("/", 1)[1]: archive.read(e) for e in archive.infolist() if not e.is_dir()}
    stream = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(path)], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(stream)) as archive:
        return {m.name.lstrip("./"): archive.extractfile(m).read() for m in archive if m.isfile()}


occurring = set()
for component in [bom["metadata"]["component"], *bom["components"]]:
    for place in component.get("evidence", {}).get("occurrences", []):
        occurring.add(place["location"])
    for nested in component.get("components", []):
        for place in nested.get("evidence", {}).get("occurrences", []):
            occurring.add(place["location"])

for msi in sorted(dist.glob("*.msi")):
    installed = {name: sha256(data) for name, data in members_of(msi).items()}
    zipped = {name: sha256(data) for name, data in members_of(msi.with_suffix(".zip")).items()}
    if installed != zipped:
        problems.append(f"{msi.name} does not install exactly the zip's files: "
                        f"{sorted(set(installed.items()) ^ set(zipped.items()))[:5]}")

for path in sorted(list(dist.glob("*.zip")) + list(dist.glob("*.msi")) + list(dist.glob("*.deb"))):
    listed = {c["name"]: digest(c) for c in top[path.name].get("components", [])}
    for name, data in sorted(members_of(path).items()):
        if listed.get(name) != sha256(data):
            problems.append(f"{path.name}: {name} is missing from the bill of materials or has another SHA-256")
        if path.suffix == ".zip" and f"{path.name}/{name}" not in occurring:
            problems.append(f"{path.name}: no component occurs in {name}")

# The web page holds the core and Emscripten's runtime and libraries.
for page in sorted(dist.glob("*-web.html")):
    if page.name not in occurring:
        problems.append(f"{page.name}: no component occurs in it")

qt = next((c for c in bom["components"] if c.get("bom-ref") == "qt"), None)
if qt is None:
    problems.append("no Qt among the components")
else:
    if not qt.get("purl", "").startswith("pkg:deb/debian/qt6-base@"):
        problems.append(f"Qt's package URL is {qt.get('purl')}")
    patches = qt.get("pedigree", {}).get("patches", [])
    if not patches or not all(p.get("resolves") for p in patches):
        problems.append("Qt's patches are missing, or not tied to what they resolve")
    bundled = {c["name"]: c.get("version") for c in qt.get("components", [])}
    if not any(name.startswith("Data Compression Library") for name in bundled):
        problems.append(f"zlib is not among the libraries compiled into Qt: {sorted(bundled)}")

if problems:
    sys.exit("FAILED: the bill of materials:\n  " + "\n  ".join(problems))
print(f"{bom_path.name}: every file of {dist.name}/ and of its zip, MSI package and .deb, with its SHA-256; "
      f"every shipped Windows file tied to a component")
