# Shared part of the mingw-w64 cross toolchains: expects VELDOR_MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR from the including file. Builds Windows binaries with the posix
# thread model compilers and runs the test programs under wine.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VELDOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELDOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELDOR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELDOR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC runtime, the C++ library and winpthread are linked into every binary, so the DLL
# and the programs need no DLL beyond the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs under wine. Unix paths compiled into the tests reach the
# Windows programs through wine's drive Z:, which maps the root of the file system.
find_program(VELDOR_WINE NAMES wine)
if(VELDOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDOR_WINE})
  set(VELDOR_HOST_ROOT_DRIVE "Z:" CACHE STRING "Drive letter under which the test programs see /")
endif()
