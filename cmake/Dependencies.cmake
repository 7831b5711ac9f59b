# Third-party libraries, all from the system (scripts/setup installs them); for the browser build, from
# the cache scripts/web-deps fills (cmake/Web.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(box2d REQUIRED)
find_package(Threads REQUIRED)
if(FANGWICK_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
endif()
# The Google Benchmark suite needs its library and xxHash; without them (a machine set up only to play,
# scripts/setup play) the release build leaves that suite out and keeps the window benchmarks.
# The QOI format's reference codec (libqoi-dev), a header of C, for the image tests and the reader's fuzz
# harness. Its copy in the build folder is the only header there, so the browser build, which must not
# see /usr/include, can use it too.
if(FANGWICK_TESTS OR FANGWICK_FUZZ)
  find_path(FANGWICK_QOI_DIR qoi.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  configure_file(${FANGWICK_QOI_DIR}/qoi.h ${CMAKE_BINARY_DIR}/reference/qoi.h COPYONLY)
  add_library(fangwick_reference_qoi INTERFACE)
  target_include_directories(fangwick_reference_qoi SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/reference)
endif()
if(FANGWICK_BENCH)
  find_package(benchmark QUIET)
  pkg_check_modules(XXHASH QUIET IMPORTED_TARGET libxxhash)
  if(NOT benchmark_FOUND OR NOT XXHASH_FOUND)
    message(STATUS "Google Benchmark or xxHash not installed: fangwick_bench is not built (scripts/setup test)")
  endif()
endif()
# The window: SDL2; stb for the art build's atlas packer. SDL2's image, font and mixer libraries are
# opened at run time on the desktop (src/backends/sdl/sdl_libraries.h), so there only their headers are
# used; the browser build links them.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_OPENED REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
