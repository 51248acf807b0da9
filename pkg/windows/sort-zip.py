#!/usr/bin/python3
"""Writes a zip anew with its entries in the order of their names, each as
it was (its time, its attributes), compressed alike. CPack writes the
entries in the order the file system lists the folder, which differs from
one machine to another; sorted, two builds of one commit give the same
bytes wherever they run.

    sort-zip.py ZIP
"""
import os
import sys
import zipfile

path = sys.argv[1]
sorted_path = path + ".sorted"
with zipfile.ZipFile(path) as source, zipfile.ZipFile(sorted_path, "w") as target:
    for entry in sorted(source.infolist(), key=lambda entry: entry.filename):
        copy = zipfile.ZipInfo(entry.filename, entry.date_time)
        copy.external_attr = entry.external_attr
        copy.create_system = entry.create_system
        copy.compress_type = zipfile.ZIP_STORED if entry.is_dir() else zipfile.ZIP_DEFLATED
        target.writestr(copy, source.read(entry), compresslevel=9)
os.replace(sorted_path, path)
