# The browser build (Emscripten): the libraries come from scripts/web-deps, which builds them for
# WebAssembly into a cache outside the clone. Natively this file only defines fangwick_runs_under_node.

# Executables that run under Node in the browser build (the tool, the atlas packer, the tests) see the
# machine's files as they are, and end with their exit status.
function(fangwick_runs_under_node target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()

if(NOT EMSCRIPTEN)
  return()
endif()

if(NOT FANGWICK_WEB_DEPS)
  message(STATUS "Building or finding the browser build's libraries (scripts/web-deps)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps
    OUTPUT_VARIABLE web_deps_output RESULT_VARIABLE web_deps_status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT web_deps_status EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps failed (status ${web_deps_status})")
  endif()
  string(REGEX REPLACE ".*\n" "" web_deps_output "${web_deps_output}")
  set(FANGWICK_WEB_DEPS ${web_deps_output} CACHE PATH "Install prefix of the browser build's libraries" FORCE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${FANGWICK_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${FANGWICK_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${FANGWICK_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The game throws and catches at its boundaries (parsers, the database); saves and the package can grow
# past the first heap. SDL comes from the libraries above, not from the compiler's own SDL 1 library.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0)
