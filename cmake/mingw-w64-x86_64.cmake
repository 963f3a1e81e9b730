# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which std::thread and Qt need). Give Qt's prefix in CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LOTTO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LOTTO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LOTTO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LOTTO_MINGW}-windres)

# Libraries and headers come from the target's trees alone (the mingw
# runtime, and whatever prefixes the caller adds); programs from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${LOTTO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools (moc, uic, lrelease) are this machine's own Debian Qt, whose
# CMake files sit in the multiarch folder; Qt's own build for Windows and the
# program's build both take them from here.
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host's Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake files of the host's Qt")
