#!/usr/bin/env bash
# Writes the archive of exactly what the shipped Qt libraries were built
# from, as the LGPL asks the maker to pass on with them:
#
#   <name>/qt6-base_<version>.dsc, .orig.tar.xz, .debian.tar.xz
#                                 Debian's source package as downloaded
#   <name>/SHA256SUMS             their checksums, recorded when Qt was built
#   <name>/patches-applied        Debian's patches applied, in order
#   <name>/build-settings         configure options, flags, compiler, time
#   <name>/build/                 the build script and what it runs with
#   <name>/CZYTAJ.txt             how to build the same libraries again
#
# from the record that scripts/build-qt-windows.sh keeps beside Qt. The
# source files are checked against the checksums recorded at Qt's build,
# before packing and once more inside the written archive. Dated by
# SOURCE_DATE_EPOCH, sorted and owned by root: the same bytes on every build.
#
#   write-qt-source-archive.sh QT_PREFIX ARCHIVE.tar
set -euo pipefail
qt="$1"
archive="$2"
record="$qt/source"
name="$(basename "$archive" .tar)"
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"

fail() {
    echo "write-qt-source-archive.sh: $*" >&2
    exit 1
}
[[ -f $record/SHA256SUMS ]] || fail "$qt holds no record of its source (source/SHA256SUMS): rebuild it with scripts/build-qt-windows.sh"
(cd "$record" && sha256sum --quiet --check SHA256SUMS) ||
    fail "the source in $record is not what Qt was built from"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/$name"
mkdir "$folder"
cp -r "$record"/. "$folder/"
rm -f "$folder/inputs.json"
dsc="$(cd "$folder" && ls ./*.dsc)"
cat >"$folder/CZYTAJ.txt" <<EOF
Kod źródłowy bibliotek Qt programu dla systemu Windows
======================================================

To archiwum zawiera dokładnie to, z czego zbudowano biblioteki Qt
(Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll i wtyczki w folderze plugins)
dostarczane z programem:

- pakiet źródłowy Debiana, tak jak go pobrano: ${dsc#./} oraz archiwa
  .orig.tar.xz i .debian.tar.xz; ich sumy kontrolne SHA-256 w pliku
  SHA256SUMS zapisano przy budowaniu bibliotek;
- patches-applied: poprawki Debiana (z folderu debian/patches)
  nałożone na źródło, w tej kolejności;
- build-settings: opcje konfiguracji, flagi kompilatora i konsolidatora,
  wersja kompilatora i czas źródła (SOURCE_DATE_EPOCH);
- build/: skrypt, który zbudował biblioteki (scripts/build-qt-windows.sh),
  i pliki, których używa, w układzie folderów projektu.

Aby zbudować te same biblioteki w systemie Debian 12, uruchom jako root
build/scripts/build-qt-windows.sh. Skrypt instaluje potrzebne pakiety
Debiana i sam pobiera ten sam pakiet źródłowy z archiwum Debiana; można
też rozpakować go z tego archiwum poleceniem
"dpkg-source -x --skip-patches ${dsc#./}", nałożyć poprawki wymienione w
patches-applied (patch -p1) i skonfigurować Qt z opcjami z build-settings.
EOF
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
LC_ALL=C tar --create --file "$archive.part" --directory "$work" --sort=name --format=gnu \
    --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" "$name"

# What was written holds the source that Qt was built from.
check="$work/check"
mkdir "$check"
tar --extract --file "$archive.part" --directory "$check"
(cd "$check/$name" && sha256sum --quiet --check SHA256SUMS) || fail "the written archive differs from the record"
mv "$archive.part" "$archive"
