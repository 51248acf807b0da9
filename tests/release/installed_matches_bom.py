"""Holds a folder the Windows installer installed to the bill of materials:
it holds exactly the files the bill lists for that installer, each with the
SHA-256 listed (the uninstaller it wrote among them).

    installed_matches_bom.py BOM.cdx.json SETUP.exe FOLDER

Exits with 3, saying so, when the bill describes another installer (one
built from other sources than SETUP.exe).
"""
import hashlib
import json
import sys
from pathlib import Path

bom_path, setup, folder = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
bom = json.loads(bom_path.read_text())
described = next((c for c in bom["components"] if c["type"] == "file" and c["name"] == setup.name), None)
digest = hashlib.sha256(setup.read_bytes()).hexdigest()
if described is None or described["hashes"][0]["content"] != digest:
    print(f"{bom_path.name} describes another {setup.name}")
    sys.exit(3)

listed = {c["name"]: c["hashes"][0]["content"] for c in described.get("components", [])}
installed = {p.relative_to(folder).as_posix(): hashlib.sha256(p.read_bytes()).hexdigest()
             for p in folder.rglob("*") if p.is_file()}
problems = [f"{name}: installed, not listed" for name in sorted(set(installed) - set(listed))]
problems += [f"{name}: listed, not installed" for name in sorted(set(listed) - set(installed))]
problems += [f"{name}: another SHA-256 than listed" for name in sorted(set(listed) & set(installed))
             if listed[name] != installed[name]]
if problems:
    sys.exit("FAILED: the installed folder and the bill of materials:\n  " + "\n  ".join(problems))
print(f"installed: the {len(installed)} files {bom_path.name} lists for {setup.name}, byte for byte")
