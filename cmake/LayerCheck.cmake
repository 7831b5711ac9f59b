# The linker's proof of the layers: for each layer library, an executable that links every object of the
# library (not only those something calls) against just the libraries the layer itself links. A call
# into a layer above it is then an undefined symbol, and the build fails naming it.
# Native builds only: the browser and fuzz builds compile the same sources.
function(fangwick_layer_check library)
  if(EMSCRIPTEN OR FANGWICK_FUZZ)
    return()
  endif()
  set(check ${library}_layer_check)
  add_executable(${check} ${PROJECT_SOURCE_DIR}/cmake/layer_check_main.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_check)
endfunction()
