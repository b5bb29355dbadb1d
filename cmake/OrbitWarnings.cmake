# Applied to every target we own: warnings as errors at top level, sanitizers on request.
add_library(orbit_options INTERFACE)
# GCC 12 counts members left to their defaults in a designated initialiser as missing, and
# that is how a partial record is written: C2LRequestRankList{.uiStart = 1}.
target_compile_options(orbit_options INTERFACE -Wall -Wextra -Wpedantic
                                               -Wno-missing-field-initializers)
if(ORBIT_WERROR)
  target_compile_options(orbit_options INTERFACE -Werror)
endif()
if(ORBIT_SANITIZE)
  target_compile_options(orbit_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(orbit_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing sees coverage only where the code is instrumented: every room, tool and test gets
# libFuzzer's instrumentation without its main; the fuzz targets themselves link libFuzzer.
if(ORBIT_BUILD_FUZZ)
  target_compile_options(orbit_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(orbit_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# orbit_add_sources(<target> <dir>): every .cpp of a room, so rooms grow without touching CMake.
function(orbit_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
