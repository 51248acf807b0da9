"""Holds the notice of a release (kwaro-latest.json) to the packages beside
it: it names exactly the .deb, the Windows installer, the zip, the MSI
package and the web page of the folder, each with its SHA-256, and the version their names carry, with its
price list and a release date the program and people can read.

    check_release_notice.py DIST
"""
import hashlib
import json
import re
import sys
from pathlib import Path

dist = Path(sys.argv[1])
problems = []
notice_path = dist / "kwaro-latest.json"
if not notice_path.is_file():
    sys.exit(f"FAILED: no kwaro-latest.json in {dist}")
notice = json.loads(notice_path.read_text())

packages = sorted([*dist.glob("*.deb"), *dist.glob("*-win64-setup.exe"), *dist.glob("*-win64.zip"),
                   *dist.glob("*-win64.msi"), *dist.glob("*-web.html")])
listed = {p.get("file"): p.get("sha256") for p in notice.get("packages", [])}
if sorted(listed) != [p.name for p in packages]:
    problems.append(f"it names {sorted(listed)}, the folder holds {[p.name for p in packages]}")
for package in packages:
    if listed.get(package.name) not in (None, hashlib.sha256(package.read_bytes()).hexdigest()):
        problems.append(f"{package.name}: another SHA-256")

versions = {re.search(r"^kwaro[_-]([0-9.]+?)(_amd64\.deb|-win64-setup\.exe|-win64\.zip|-win64\.msi|-web\.html)$", p.name).group(1)
            for p in packages}
version, price_list = notice.get("version"), notice.get("price_list", "")
if versions != {version}:
    problems.append(f"version {version!r}, the packages' {sorted(versions)}")
match = re.fullmatch(r"(0[1-9]|1[0-2])\.([0-9]{4})", price_list)
if not match or not re.fullmatch(rf"{int(match.group(2))}\.{int(match.group(1))}(\.[1-9][0-9]*)?", version or ""):
    problems.append(f"version {version!r} is not a release of the price list {price_list!r}")
if not re.fullmatch(r"[0-9]{4}-[0-9]{2}-[0-9]{2}", notice.get("release_date", "")):
    problems.append(f"release date {notice.get('release_date')!r}")

if problems:
    sys.exit("FAILED: kwaro-latest.json: " + "; ".join(problems))
print(f"kwaro-latest.json: release {version}, price list {price_list}, {len(packages)} packages with their SHA-256")
