# Cross-compiling the native 32-bit Windows build with Debian's MinGW-w64 (i686).
# The posix thread model is preferred; the win32 one serves as well, as the program has one thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUB_MINGW_PREFIX i686-w64-mingw32)
find_program(QUB_MINGW_CXX NAMES ${QUB_MINGW_PREFIX}-g++-posix ${QUB_MINGW_PREFIX}-g++-win32
                                  ${QUB_MINGW_PREFIX}-g++ REQUIRED)
find_program(QUB_MINGW_CC NAMES ${QUB_MINGW_PREFIX}-gcc-posix ${QUB_MINGW_PREFIX}-gcc-win32
                                 ${QUB_MINGW_PREFIX}-gcc REQUIRED)
find_program(QUB_MINGW_WINDRES NAMES ${QUB_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_CXX_COMPILER ${QUB_MINGW_CXX})
set(CMAKE_C_COMPILER ${QUB_MINGW_CC})
set(CMAKE_RC_COMPILER ${QUB_MINGW_WINDRES})

set(CMAKE_FIND_ROOT_PATH /usr/${QUB_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
