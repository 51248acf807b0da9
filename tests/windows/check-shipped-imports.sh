#!/usr/bin/env bash
# Holds every .exe and .dll of the Windows zip (the installer holds the same
# files) to import nothing but what is shipped beside it and Windows' own
# DLLs: those Wine implements as the system's, less the Visual C++ runtimes,
# which Windows does not bring. A DLL missing from the package would stop
# the program on a user's machine before its window opens. The MSI package
# beside the zip installs the same files; its custom action's DLL, which
# Windows Installer loads from a folder of its own, imports Windows' own
# DLLs alone.
#
#   tests/windows/check-shipped-imports.sh [dist/kwaro-<version>-win64.zip]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
zip="${1:-}"
if [[ -z $zip ]]; then
    zips=("$root"/dist/kwaro-*-win64.zip)
    zip="${zips[0]}"
fi
[[ -f $zip ]] || { echo "no zip at $zip: run scripts/package-windows.sh" >&2; exit 1; }
"$root/scripts/install-deps.sh" unzip binutils-mingw-w64-x86-64 wine64 msitools >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"

wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
windows_own() {
    local name="${1,,}"
    [[ $name == api-ms-win-* || $name == ext-ms-win-* ]] && return 0
    [[ $name =~ ^(msvcp|vcruntime|msvcr[0-9]|concrt|vcomp|mfc) ]] && return 1
    [[ -f $wine_dlls/$name ]]
}

mapfile -t binaries < <(find "$work" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
((${#binaries[@]} > 0)) || { echo "no program in $zip" >&2; exit 1; }
declare -A shipped=()
for binary in "${binaries[@]}"; do
    shipped["$(basename "${binary,,}")"]=1
done

failures=0
for binary in "${binaries[@]}"; do
    mapfile -t imports < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
    for import in "${imports[@]}"; do
        if [[ -z ${shipped[${import,,}]:-} ]] && ! windows_own "$import"; then
            echo "${binary#"$work"/} imports $import, which is neither shipped nor Windows' own" >&2
            failures=$((failures + 1))
        fi
    done
done
msi="${zip%.zip}.msi" msi_note=""
if [[ -f $msi ]]; then
    msi_note="; the MSI package's custom action Windows' own alone"
    (mkdir "$work/msi" && cd "$work/msi" && msidump --streams --tables "$msi" >/dev/null)
    while read -r import; do
        if ! windows_own "$import"; then
            echo "${msi##*/}'s custom action imports $import, which is not Windows' own" >&2
            failures=$((failures + 1))
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$work/msi/Binary/Binary.KwaroActions" | sed -n 's/^\s*DLL Name: //p')
fi
((failures == 0)) || exit 1
echo "Imports: ${#binaries[@]} programs and DLLs need nothing beyond what is shipped and Windows' own$msi_note"
