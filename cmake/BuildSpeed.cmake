# Faster builds without changing what is built: a compiler cache, a faster linker and precompiled headers.
option(FANGWICK_PCH "Precompile the standard library and test framework headers" ON)

# ccache, when installed and no launcher was chosen (CMAKE_<LANG>_COMPILER_LAUNCHER, also from the
# environment, wins).
find_program(FANGWICK_CCACHE ccache)
if(FANGWICK_CCACHE)
  foreach(lang IN ITEMS C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${FANGWICK_CCACHE})
    endif()
  endforeach()
endif()

# lld links the test executables in a fraction of the default linker's time (Emscripten links with it anyway).
include(CheckLinkerFlag)
if(NOT EMSCRIPTEN)
  check_linker_flag(CXX -fuse-ld=lld FANGWICK_HAS_LLD)
endif()
if(FANGWICK_HAS_LLD)
  target_link_options(fangwick_options INTERFACE -fuse-ld=lld)
endif()

# Precompiled headers for the test executables: parsing the standard library and GoogleTest is most of
# what compiling a test costs. One header serves every test executable (they share their compile options).
# GCC 12 stops treating precompiled standard headers as system headers for warnings about inlined code,
# and then reports its known false positives about memory bounds inside std::string; so the targets with
# a precompiled header go without those four warnings. The game's own targets keep them and are compiled
# without one; the tests run under AddressSanitizer, which checks bounds as they run.
set(FANGWICK_TEST_PCH_HEADERS <algorithm> <any> <array> <cmath> <cstdint> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <tuple>
  <unordered_map> <utility> <vector> <gtest/gtest.h>)

# Gives `target` the precompiled header of `HEADERS`, or reuses the one of `REUSE_FROM`. ccache caches
# such compiles only when told to trust the precompiled header's macros and time stamps, so a ccache
# launcher gets that setting for these targets.
function(fangwick_precompile target)
  if(NOT FANGWICK_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE_FROM" "HEADERS")
  if(arg_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
  endif()
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
    -Wno-restrict)
  foreach(lang IN ITEMS C CXX)
    get_target_property(launcher ${target} ${lang}_COMPILER_LAUNCHER)
    if(launcher MATCHES "ccache")
      set_property(TARGET ${target} PROPERTY ${lang}_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros ${launcher})
    endif()
  endforeach()
endfunction()

# Unity builds for the builds that check rather than serve a developer (sanitizers, the browser, fuzzing):
# each target's sources are compiled in batches of 16, so the headers they share are parsed once a batch
# instead of once a file, which takes about 40 % off those builds. The dev build keeps one file a compile,
# so a file that misses an include still fails there. A file whose file-local names (an anonymous
# namespace's helpers, a namespace alias) clash with another file's of the same target is compiled on its
# own: it goes on the list in cmake/UnitySkip.cmake, which the top-level list file applies once every
# target exists.
option(FANGWICK_UNITY "Compile each target's sources in batches" OFF)
if(FANGWICK_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()
