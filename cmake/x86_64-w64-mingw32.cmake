# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The programs are linked statically, so they need no MinGW runtime DLLs beside
# them. The tests run under Wine (Debian's wine64) in a Wine prefix of the build
# folder's own, so that they neither use nor change the user's ~/.wine; GoogleTest
# is built from Debian's sources (/usr/src/googletest).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
#         -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_BENCH=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthreads linked in: the .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine without its debug output and without the prompts to install Mono and
# Gecko, in a prefix of its own: <build>/wine-prefix unless VLNOSKA_WINEPREFIX
# names another (so that two builds can share one). The first program that runs
# makes the prefix; `wineboot` with the same WINEPREFIX makes it ahead.
set(VLNOSKA_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The Wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${VLNOSKA_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wine)
