#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the screenshots need,
# and any further packages named as arguments; only those that are missing,
# without asking. Needs root (apt-get).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2
    xvfb xauth x11-apps imagemagick
    locales python3 zopfli
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locale test writes the same order under each of these; the C runtime
# quietly runs under "C" in a locale that was never generated.
locales=(en_US.UTF-8 de_DE.UTF-8 pl_PL.UTF-8)
ungenerated=()
for l in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -ix "${l%.UTF-8}.utf8" >/dev/null || ungenerated+=("$l")
done
if ((${#ungenerated[@]})); then
    echo "Generating locales: ${ungenerated[*]}"
    for l in "${ungenerated[@]}"; do
        sed -i "s/^# *${l} UTF-8\$/${l} UTF-8/" /etc/locale.gen
        grep -qx "${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null
fi
