# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): fortified
# string and memory functions, the strong stack protector, and relocations made read-only and
# bound at start (relro, bind-now). For Linux programs only (ELF and glibc), on every target.
include(CheckCXXSourceCompiles)

option(QUB_HARDEN "Build with the distribution's hardening flags (Linux only)" ON)

if(QUB_HARDEN AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  # glibc fortifies only optimised code (and warns otherwise), so only the optimised
  # configurations define it; not under the sanitizers, whose checks the fortified functions
  # would go round. A compiler that fortifies by itself (Ubuntu's, at level 3) keeps its level.
  set(CMAKE_REQUIRED_FLAGS -O2)
  check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
                            QUB_COMPILER_FORTIFIES)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT QUB_COMPILER_FORTIFIES AND NOT QUB_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
endif()
