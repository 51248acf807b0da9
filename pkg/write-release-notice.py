"""Writes the notice of a release that the maker publishes beside its
packages, at the address the program asks once a run for the newest release
(KWARO_RELEASE_NOTICE_URL, by default http://www.kwaro.pl/kwaro-latest.json):

    {
      "version": "2023.7",
      "price_list": "07.2023",
      "release_date": "2023-07-01",
      "packages": [
        {"file": "kwaro_2023.7_amd64.deb", "sha256": "..."},
        ...
      ]
    }

The program reads the version and the price list alone (update/ReleaseNotice.h);
the rest is for people and scripts. The same packages give the same bytes.

    write-release-notice.py OUTPUT VERSION PRICE_LIST RELEASE_DATE PACKAGE...
"""
import hashlib
import json
import re
import sys
from pathlib import Path


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    output, version, price_list, release_date = sys.argv[1:5]
    packages = [Path(p) for p in sys.argv[5:]]
    month, _, year = price_list.partition(".")
    if not re.fullmatch(r"(0[1-9]|1[0-2])\.[0-9]{4}", price_list) or \
            not re.fullmatch(rf"{int(year)}\.{int(month)}(\.[1-9][0-9]*)?", version):
        sys.exit(f"write-release-notice.py: version {version} is not a release of the price list {price_list}")
    if not re.fullmatch(r"[0-9]{4}-[0-9]{2}-[0-9]{2}", release_date):
        sys.exit(f"write-release-notice.py: the release date {release_date} is not YYYY-MM-DD")
    notice = {
        "version": version,
        "price_list": price_list,
        "release_date": release_date,
        "packages": [{"file": p.name, "sha256": hashlib.sha256(p.read_bytes()).hexdigest()}
                     for p in sorted(packages, key=lambda p: p.name)],
    }
    Path(output).write_text(json.dumps(notice, indent=2, ensure_ascii=True) + "\n")


if __name__ == "__main__":
    main()
