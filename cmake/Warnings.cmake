# Project-wide compile options, applied through the fangwick_options interface target.
add_library(fangwick_options INTERFACE)
target_compile_options(fangwick_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(FANGWICK_WERROR)
  target_compile_options(fangwick_options INTERFACE -Werror)
endif()
if(FANGWICK_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float cast to an integer it does not fit.
  target_compile_options(fangwick_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(fangwick_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(FANGWICK_FUZZ)
  # Coverage for the fuzzer in every library; the harness executables add the fuzzer's own main.
  target_compile_options(fangwick_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fangwick_options INTERFACE -fsanitize=address,undefined)
endif()
