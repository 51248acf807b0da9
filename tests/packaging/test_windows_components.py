"""The components of the Windows packages (pkg/windows/components.py), held
against a small Qt record made here: which bundled libraries count for which
DLL, Qt's own licence as its files state it, the texts shipped, and the
shipped files no component accounts for."""
import io
import json
import sys
import tarfile
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "pkg" / "windows"))
import components  # noqa: E402

QT_HEADER = b"// Copyright (C) 2016 The Qt Company Ltd.\n" \
            b"// SPDX-License-Identifier: LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only\n"

# A source of Qt in miniature: zlib compiled into Core, Unicode tables (data
# in a header) included by Core, FreeType compiled into Gui and its headers
# included by the platform plugin, and a library that nothing compiles.
SOURCE = {
    "LICENSES/LGPL-3.0-only.txt": b"LGPL 3 text\n",
    "LICENSES/GPL-2.0-only.txt": b"GPL 2 text\n",
    "LICENSES/GPL-2.0-or-later.txt": b"GPL 2+ text\n",
    "LICENSES/LicenseRef-Qt-Commercial.txt": b"commercial\n",
    "src/corelib/global/qglobal.cpp": QT_HEADER,
    "src/corelib/text/qunicodetables_p.h": QT_HEADER,
    "src/corelib/text/UNICODE_LICENSE.txt": b"Unicode licence\n",
    "src/corelib/text/qt_attribution.json": json.dumps({
        "Id": "unicode-character-database", "Name": "Unicode Character Database (UCD)",
        "Version": "28", "LicenseId": "Unicode-DFS-2016", "LicenseFile": "UNICODE_LICENSE.txt",
        "Files": "qunicodetables_p.h qunicodetables.cpp", "Copyright": "Unicode, Inc."}).encode(),
    "src/corelib/mimetypes/mime/packages/freedesktop.org.xml": b"<mime-info/>\n",
    "src/3rdparty/zlib/src/adler32.c": b"/* zlib */\n",
    "src/3rdparty/zlib/LICENSE": b"zlib licence\n",
    "src/3rdparty/zlib/qt_attribution.json": json.dumps({
        "Id": "zlib", "Name": "Data Compression Library (zlib)", "Version": "1.2.13",
        "LicenseId": "Zlib", "LicenseFile": "LICENSE",
        "Copyright": "(C) 1995-2022 Jean-loup Gailly and Mark Adler"}).encode(),
    # A line break inside a string, as some of Qt's attribution files have.
    "src/3rdparty/freetype/qt_attribution.json": b'[{"Id": "freetype", "Name": "Freetype 2",'
        b' "Version": "2.12.1", "LicenseId": "FTL or GPL-2.0", "LicenseFile": "LICENSE.txt",'
        b' "Copyright": "Copyright 2006-2022 by\nDavid Turner"}]',
    "src/3rdparty/freetype/LICENSE.txt": b"FreeType licence\n",
    "src/3rdparty/freetype/src/base/ftinit.c": b"/* ft */\n",
    "src/3rdparty/freetype/include/ft2build.h": b"/* ft */\n",
    "src/3rdparty/md4c/qt_attribution.json": json.dumps({
        "Id": "md4c", "Name": "MD4C", "LicenseId": "MIT", "LicenseFile": "LICENSE.md"}).encode(),
    "src/3rdparty/md4c/LICENSE.md": b"MIT\n",
    "src/3rdparty/md4c/md4c.c": b"/* md4c */\n",
    "src/gui/text/qfontengine_ft.cpp": QT_HEADER,
    "src/plugins/platforms/windows/qwindowsfontdatabase_ft.cpp": QT_HEADER,
}

INPUTS = {
    "bin/Qt6Core.dll": ["src/corelib/global/qglobal.cpp", "src/corelib/text/qunicodetables_p.h",
                        "src/3rdparty/zlib/src/adler32.c",
                        "build/src/corelib/.rcc/qmimeprovider_database.cpp"],
    "bin/Qt6Gui.dll": ["src/gui/text/qfontengine_ft.cpp", "src/3rdparty/freetype/src/base/ftinit.c",
                       "src/3rdparty/freetype/include/ft2build.h"],
    "plugins/platforms/qwindows.dll": ["src/plugins/platforms/windows/qwindowsfontdatabase_ft.cpp",
                                       "src/3rdparty/freetype/include/ft2build.h"],
}


def write_tar(path, files, top):
    with tarfile.open(path, "w:xz") as archive:
        for name, data in files.items():
            member = tarfile.TarInfo(f"{top}/{name}")
            member.size = len(data)
            archive.addfile(member, io.BytesIO(data))


def make_qt_prefix(folder, inputs=INPUTS, source=SOURCE, patch_touches="src/corelib/global/qglobal.cpp"):
    record = Path(folder) / "source"
    record.mkdir(parents=True)
    (record / "qt6-base_6.4.2+dfsg-10.dsc").write_text("Format: 3.0 (quilt)\nSource: qt6-base\n"
                                                       "Version: 6.4.2+dfsg-10\n")
    write_tar(record / "qt6-base_6.4.2+dfsg.orig.tar.xz", source, "qtbase-everywhere-src-6.4.2")
    patch = f"--- a/{patch_touches}\n+++ b/{patch_touches}\n@@ -1 +1 @@\n-a\n+b\n".encode()
    write_tar(record / "qt6-base_6.4.2+dfsg-10.debian.tar.xz",
              {"copyright": b"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
               "patches/cve-2023-32762.diff": patch}, "debian")
    (record / "patches-applied").write_text("cve-2023-32762.diff\n")
    (record / "inputs.json").write_text(json.dumps(inputs))


SHIPPED = {"Qt6Core.dll": "bin/Qt6Core.dll", "Qt6Gui.dll": "bin/Qt6Gui.dll",
           "plugins/platforms/qwindows.dll": "plugins/platforms/qwindows.dll"}


class QtComponentsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def qt(self, **changes):
        make_qt_prefix(self.folder.name, **changes)
        found = components.qt_components(self.folder.name, SHIPPED)
        return {c.ref: c for c in found}

    def test_bundled_libraries_count_where_compiled_and_data_where_included(self):
        found = self.qt()
        self.assertEqual(found["qt/zlib"].files, ["Qt6Core.dll"])
        self.assertEqual(found["qt/unicode-character-database"].files, ["Qt6Core.dll"])
        # qwindows.dll includes FreeType's headers; FreeType's code is Gui's.
        self.assertEqual(found["qt/freetype"].files, ["Qt6Gui.dll"])
        self.assertEqual(found["qt/freedesktop-mime-database"].files, ["Qt6Core.dll"])
        self.assertNotIn("qt/md4c", found)
        self.assertEqual(found["qt"].files, sorted(SHIPPED))

    def test_licences_texts_and_notices_come_from_the_source(self):
        found = self.qt()
        qt = found["qt"]
        self.assertEqual(qt.licence, "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only")
        # Qt's commercial terms are not the maker's: only the free licences ship.
        self.assertEqual(sorted(qt.texts), ["GPL-2.0-only.txt", "LGPL-3.0-only.txt", "copyright-debian.txt"])
        self.assertEqual(qt.texts["LGPL-3.0-only.txt"], b"LGPL 3 text\n")
        self.assertEqual(qt.copyright, "Copyright (C) 2016 The Qt Company Ltd.")
        self.assertEqual(qt.patches, ["cve-2023-32762.diff"])
        self.assertEqual(qt.purl, "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source")
        freetype = found["qt/freetype"]
        self.assertEqual(freetype.licence, "FTL OR GPL-2.0-only")
        self.assertEqual(freetype.texts, {"LICENSE.txt": b"FreeType licence\n"})
        self.assertEqual(freetype.copyright, "Copyright 2006-2022 by\nDavid Turner")
        self.assertEqual(found["qt/zlib"].texts, {"LICENSE.txt": b"zlib licence\n"})
        self.assertEqual(found["qt/freedesktop-mime-database"].texts,
                         {"GPL-2.0-or-later.txt": b"GPL 2+ text\n"})

    def test_third_party_code_without_attribution_stops(self):
        inputs = dict(INPUTS, **{"bin/Qt6Gui.dll": INPUTS["bin/Qt6Gui.dll"] + ["src/3rdparty/unknown/x.c"]})
        with self.assertRaisesRegex(components.Unclaimed, "src/3rdparty/unknown/x.c"):
            self.qt(inputs=inputs)

    def test_a_patch_to_a_licence_text_stops(self):
        # The texts come from the original tarball; patched, they would not
        # be what was built.
        with self.assertRaisesRegex(components.Unclaimed, "src/3rdparty/zlib/LICENSE"):
            self.qt(patch_touches="src/3rdparty/zlib/LICENSE")

    def test_a_shipped_file_without_a_record_stops(self):
        make_qt_prefix(self.folder.name)
        with self.assertRaisesRegex(components.Unclaimed, "qdirect2d.dll"):
            components.qt_components(self.folder.name, {"plugins/platforms/qdirect2d.dll":
                                                        "plugins/platforms/qdirect2d.dll"})


class SpdxSpellingTest(unittest.TestCase):
    def test_spellings(self):
        cases = [
            ("FTL or GPL-2.0", "FTL OR GPL-2.0-only"),
            ("GPL-2.0-or-later", "GPL-2.0-or-later"),
            ("LGPL-2.0-only", "LGPL-2.0-only"),
            ("MIT and MIT-open-group", "MIT AND MIT-open-group"),
            ("GPL-2.0+", "GPL-2.0+"),
            ("ICC License", "LicenseRef-ICC-License"),
        ]
        for given, expected in cases:
            with self.subTest(given=given):
                self.assertEqual(components.spdx(given), expected)


class WholeFolderTest(unittest.TestCase):
    """Every shipped file is accounted for, or the build stops naming it."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.installed = Path(self.folder.name) / "installed"
        self.project = Path(self.folder.name) / "project"
        self.installed.mkdir()
        self.project.mkdir()
        (self.project / "kwaro.exe").write_bytes(b"MZ")
        (self.installed / "kwaro.exe").write_bytes(b"MZ")

    def model(self, origins):
        return components.build_model(self.installed, origins, Path(self.folder.name) / "qt",
                                      [str(self.project)], [], None,
                                      {"display_name": "KWARO Program cennikowy", "version": "2023.7",
                                       "licence": "proprietary", "supplier": "KWARO"})

    def test_the_program_claims_its_own_files(self):
        found = self.model({"kwaro.exe": str(self.project / "kwaro.exe")})
        self.assertEqual([(c.ref, c.files) for c in found], [("kwaro", ["kwaro.exe"])])

    def test_unaccounted_files_stop_with_their_name(self):
        (self.installed / "plugins").mkdir()
        (self.installed / "plugins" / "extra.dll").write_bytes(b"MZ")
        with self.assertRaisesRegex(components.Unclaimed, "plugins/extra.dll: shipped, but no install rule"):
            self.model({"kwaro.exe": str(self.project / "kwaro.exe")})
        # From a Debian package that the list of components lacks.
        with self.assertRaisesRegex(components.Unclaimed, "plugins/extra.dll: from the Debian package base-files"):
            self.model({"kwaro.exe": str(self.project / "kwaro.exe"),
                        "plugins/extra.dll": "/usr/share/common-licenses/GPL-3"})
        # From no package at all.
        stray = Path(self.folder.name) / "stray.dll"
        stray.write_bytes(b"MZ")
        with self.assertRaisesRegex(components.Unclaimed, "which no Debian package holds"):
            self.model({"kwaro.exe": str(self.project / "kwaro.exe"), "plugins/extra.dll": str(stray)})


if __name__ == "__main__":
    unittest.main()
