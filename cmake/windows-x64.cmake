# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (its POSIX thread
# model, which std::thread needs). Libraries built for Windows are found only
# under the prefixes listed in ZONIVO_WINDOWS_PREFIXES; programs such as Qt's
# host tools come from this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZONIVO_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZONIVO_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The same bytes wherever and whenever a build runs: no path of the source
# or build folder, nor of a library's folder in the cache, in the binaries
# (the build folder's map is given last, so that it wins for a build folder
# inside the sources), and no time in the PE headers of executables and DLLs.
set(reproducible_compile_flags "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
foreach(prefix IN LISTS ZONIVO_WINDOWS_PREFIXES)
  get_filename_component(prefix_name "${prefix}" NAME)
  string(APPEND reproducible_compile_flags " -ffile-prefix-map=${prefix}=${prefix_name}")
endforeach()
string(APPEND reproducible_compile_flags " -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
set(CMAKE_C_FLAGS_INIT "${reproducible_compile_flags}")
set(CMAKE_CXX_FLAGS_INIT "${reproducible_compile_flags}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
endforeach()
