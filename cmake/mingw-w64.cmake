# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads
# variant) against the static wxWidgets that tools/build-windows.sh builds.
#
# The wxWidgets prefix comes from YORVEX_WX_ROOT (CMake or environment
# variable), else from the cache link that tools/build-windows.sh leaves.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(YORVEX_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${YORVEX_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${YORVEX_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${YORVEX_MINGW_HOST}-windres)

if(NOT YORVEX_WX_ROOT)
  if(DEFINED ENV{YORVEX_WX_ROOT} AND NOT "$ENV{YORVEX_WX_ROOT}" STREQUAL "")
    set(YORVEX_WX_ROOT "$ENV{YORVEX_WX_ROOT}")
  elseif(DEFINED ENV{YORVEX_CACHE} AND NOT "$ENV{YORVEX_CACHE}" STREQUAL "")
    set(YORVEX_WX_ROOT "$ENV{YORVEX_CACHE}/wx-msw")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(YORVEX_WX_ROOT "$ENV{XDG_CACHE_HOME}/yorvex/wx-msw")
  else()
    set(YORVEX_WX_ROOT "$ENV{HOME}/.cache/yorvex/wx-msw")
  endif()
endif()
# Resolve the link now so that the build keeps the wxWidgets it configured with.
file(REAL_PATH "${YORVEX_WX_ROOT}" YORVEX_WX_ROOT)
set(YORVEX_WX_ROOT "${YORVEX_WX_ROOT}" CACHE PATH "Prefix of the static wxWidgets for Windows")
# Try-compile projects run this file again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES YORVEX_WX_ROOT)

# minizip and expat for the teacher's sheets, from the same script.
if(NOT YORVEX_SHEET_LIBS_ROOT)
  if(DEFINED ENV{YORVEX_SHEET_LIBS_ROOT} AND NOT "$ENV{YORVEX_SHEET_LIBS_ROOT}" STREQUAL "")
    set(YORVEX_SHEET_LIBS_ROOT "$ENV{YORVEX_SHEET_LIBS_ROOT}")
  else()
    get_filename_component(YORVEX_SHEET_LIBS_ROOT "${YORVEX_WX_ROOT}/../sheet-libs-msw" ABSOLUTE)
  endif()
endif()
if(EXISTS "${YORVEX_SHEET_LIBS_ROOT}")
  file(REAL_PATH "${YORVEX_SHEET_LIBS_ROOT}" YORVEX_SHEET_LIBS_ROOT)
endif()
set(YORVEX_SHEET_LIBS_ROOT "${YORVEX_SHEET_LIBS_ROOT}" CACHE PATH "Prefix of minizip and expat for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES YORVEX_SHEET_LIBS_ROOT)

set(CMAKE_FIND_ROOT_PATH /usr/${YORVEX_MINGW_HOST} "${YORVEX_WX_ROOT}" "${YORVEX_SHEET_LIBS_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(wxWidgets_CONFIG_EXECUTABLE "${YORVEX_WX_ROOT}/bin/wx-config" CACHE FILEPATH "wx-config of the Windows wxWidgets")

# One self-contained executable: no MinGW runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The windows preset builds Release at -O2: at -O3 this GCC 12 gives a false
# -Wrestrict warning on short std::string assignments (GCC bug 105329), which
# warnings-as-errors would turn into a failed build.
