# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building the Windows x64 programs on Debian with MinGW-w64 (the POSIX thread model, which
# std::thread needs); the tests run under Wine.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVORAN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVORAN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVORAN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVORAN_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KELVORAN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program runs alone: the compiler's own runtime is linked in, so that only system DLLs
# are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts its loader outside the PATH.
find_program(KELVORAN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KELVORAN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVORAN_WINE})
endif()
