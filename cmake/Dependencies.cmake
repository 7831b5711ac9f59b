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
if(FANGWICK_BENCH)
  find_package(benchmark REQUIRED)
  pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
endif()
# The window: SDL2 with its image, font and mixer libraries; stb for the art build's atlas packer.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
