#!/usr/bin/env bash
# Builds the MSI package from the zip's files, with Debian 13's wixl (in the
# root of the release's build tools, scripts/debian-13-tools.bash), run by
# scripts/package-windows.sh after CPack:
#
#   pkg/windows/msi/build-msi.sh BUILD ZIP OUTPUT.msi
#
# BUILD is the Windows build (its msi-facts.json and custom action's DLL,
# pkg/windows/msi/CMakeLists.txt); the work goes into BUILD/msi-package/.
# The package's texts go in after wixl, in code page 1250
# (write-msi-source.py says why); its summary, cabinet and files are dated
# SOURCE_DATE_EPOCH, so two builds of one commit are the same bytes. With the maker's certificate (KWARO_SIGN_PKCS12, see
# package-windows.sh) the custom action's DLL is signed before it is packed,
# and the package after. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="$1" zip="$2" output="$3"
source "$root/scripts/debian-13-tools.bash"
: "${SOURCE_DATE_EPOCH:?scripts/source-date-epoch.bash sets it}"

work="$build/msi-package"
rm -rf "$work"
mkdir -p "$work/unpacked"
facts="$build/pkg/windows/msi/msi-facts.json"
read -r actions icon display_name url < <(python3 -c '
import json, sys
f = json.load(open(sys.argv[1]))
print(f["actions"], f["icon"], f["display_name"].replace(" ", "\x1f"), f["url"])' "$facts")
display_name="${display_name//$'\x1f'/ }"

# The zip's one folder, as the package installs it.
unzip -q "$zip" -d "$work/unpacked"
folders=("$work"/unpacked/*)
((${#folders[@]} == 1)) && [[ -d ${folders[0]} ]] || { echo "build-msi.sh: $zip holds no single folder" >&2; exit 1; }
mv "${folders[0]}" "$work/files"
x86_64-w64-mingw32-strip --strip-unneeded -o "$work/kwaro-msi-actions.dll" "$actions"
cp "$icon" "$work/kwaro.ico"
if [[ -n ${KWARO_SIGN_PKCS12:-} ]]; then
    "$root/pkg/windows/sign.sh" "$display_name" "$url" "$work/kwaro-msi-actions.dll"
fi
find "$work/files" "$work/kwaro-msi-actions.dll" "$work/kwaro.ico" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

python3 "$root/pkg/windows/msi/write-msi-source.py" --facts "$facts" --files "$work/files" \
    --actions "$work/kwaro-msi-actions.dll" --icon "$work/kwaro.ico" --output "$work/kwaro.wxs" \
    --texts "$work/texts.sql" --summary "$work/summary.args"
printf '\r\n\r\n1250\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
# wixl and msibuild date the package's summary, and wixl its cabinet, by
# the clock: here it stands still at the release's time.
debian_13_tools_run '
    cd /kwaro-work
    frozen() { TZ=UTC faketime -f "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" "+%Y-%m-%d %H:%M:%S")" "$@"; }
    frozen wixl -a x64 -o package.msi kwaro.wxs
    frozen msibuild package.msi -i _ForceCodepage.idt
    while IFS= read -r query; do frozen msibuild package.msi -q "$query"; done <texts.sql
    mapfile -d "" summary <summary.args
    frozen msibuild package.msi -s "${summary[@]}"' "$work"
if [[ -n ${KWARO_SIGN_PKCS12:-} ]]; then
    "$root/pkg/windows/sign.sh" "$display_name" "$url" "$work/package.msi"
fi
mv -f "$work/package.msi" "$output"
