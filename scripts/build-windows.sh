#!/usr/bin/env bash
# Cross-builds the program and its tests for 64-bit Windows into
# build-windows/ (or $KWARO_WINDOWS_BUILD_DIR), from the same CMakeLists as
# the Linux build, with Debian's mingw-w64 and the Qt for Windows of
# scripts/build-qt-windows.sh (built first where its cache lacks it). Extra
# arguments go to CMake. Needs root the first time, to install packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${KWARO_WINDOWS_BUILD_DIR:-$root/build-windows}")"

# googletest: Debian's source of GoogleTest, built here for Windows.
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 >&2
qt="$("$root/scripts/build-qt-windows.sh" | tail -n 1)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KWARO_BUILD_TYPE:-Release}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DKWARO_WINDOWS_QT="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/run-under-wine.sh" "$@" >&2
cmake --build "$build" --parallel "$(nproc)" >&2
