# Cross build for 64-bit Windows with mingw-w64, from Linux:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread model gives std::thread and std::mutex; -static puts
# libgcc, libstdc++ and winpthread inside each .exe, so it runs alone.
# Targets with a wmain or wWinMain add -municode themselves.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PILKOR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PILKOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PILKOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PILKOR_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PILKOR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs run under Wine. Debian's /usr/bin/wine is a script that
# prefers a 32-bit loader when one is installed; the 64-bit loader runs a
# 64-bit .exe directly.
find_program(PILKOR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT PILKOR_WINE)
    find_program(PILKOR_WINE NAMES wine64 wine)
endif()
if(PILKOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PILKOR_WINE})
endif()
