# Cross-compiling for 64-bit Windows with Debian's mingw-w64, posix threads
# (std::thread and std::mutex need them). Used for Qt itself and for the
# program:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKWARO_WINDOWS_QT=<Qt for Windows prefix> ...
#
# scripts/build-windows.sh passes both.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${_mingw}-windres)
# The "-posix" suffix hides the binutils from CMake's guess, which looks for
# them beside the compiler under the compiler's own prefix.
foreach(_tool ar ranlib nm objcopy objdump strip)
    string(TOUPPER ${_tool} _variable)
    set(CMAKE_${_variable} /usr/bin/${_mingw}-${_tool} CACHE FILEPATH "")
endforeach()

# Libraries, headers and packages only from the Windows side: the mingw
# sysroot and Qt for Windows. Programs (moc, rcc, the build tools) are the
# build machine's.
set(KWARO_WINDOWS_QT "" CACHE PATH "Qt for Windows, as scripts/build-qt-windows.sh installs it")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KWARO_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
if(KWARO_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KWARO_WINDOWS_QT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
