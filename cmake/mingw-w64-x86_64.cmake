# Cross build of the Windows programs with Debian's MinGW-w64 compiler (the
# POSIX thread model, so that std::thread exists), run under Wine:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAVEX_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRAVEX_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAVEX_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAVEX_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAVEX_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each .exe runs alone on a Windows machine with nothing installed: the C++
# runtime and the thread library are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the programs through Wine, quiet, in a Wine
# prefix of the build's own (created on the first run, about 7 s). Start
# `wineserver -p` with the same WINEPREFIX first to save ~2.7 s a process.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix wine)
