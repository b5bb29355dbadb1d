# Unity builds: a target's sources compiled in groups of up to eight, one compiler run per
# group, so the headers every source of a room or a test binary includes are parsed, and their
# templates instantiated and optimised, once per group instead of once per source.
#
# ORBIT_UNITY names the parts built so: library (the rooms, src/, with the table compiler it
# runs), programs (tools/, server/, bench/) and tests (tests/). Every source still compiles
# alone in one leg of scripts/test.sh, so a source that compiles only after another of its
# group (a missing include) fails there:
#   default  programs and tests in groups; the library alone (the installed package and the
#            benchmarks keep one object per source, a program links only the objects it uses)
#   asan     the library in groups; programs and tests alone
#   fuzz     the library and the one program it builds (orbit-msg) in groups; no tests
# The room-header check never groups (each header alone).
#
# The sources of one group see each other's file-level names: cmake/unity_groups.py puts
# sources together only where the names they declare at namespace scope (helpers in anonymous
# namespaces, fixtures, constants) do not meet, so that a name is never defined twice and no
# overload appears that would change which helper a call picks. A changed source regroups at the
# next build.
set(ORBIT_UNITY "" CACHE STRING "Parts built as unity groups: any of library, programs, tests")

function(orbit_unity_groups target)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR target MATCHES "_headers$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(paths)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT source MATCHES "^\\$<")
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
      list(APPEND paths ${path})
    endif()
  endforeach()
  list(LENGTH paths count)
  if(count LESS 2)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py 8 ${paths}
                  OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line IN LISTS groups)
    if(line MATCHES "^(.+)\t([0-9]+)$")
      # A source two targets share (a test helper) keeps one target's group name, which the
      # other target does not use: there it compiles alone.
      set_source_files_properties(${CMAKE_MATCH_1} TARGET_DIRECTORY ${target}
                                  PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_2})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Included into a group, a source's anonymous-namespace types look to GCC as if a header
    # defined them; compiled alone the warning stays on.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${paths})
endfunction()

# orbit_unity_directory(<dir>): every target defined in <dir> and below.
function(orbit_unity_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    orbit_unity_groups(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    orbit_unity_directory(${subdir})
  endforeach()
endfunction()

if(ORBIT_UNITY)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(orbit_unity_dirs_library src)
  set(orbit_unity_dirs_programs tools server bench)
  set(orbit_unity_dirs_tests tests)
  foreach(part IN LISTS ORBIT_UNITY)
    if(NOT DEFINED orbit_unity_dirs_${part})
      message(FATAL_ERROR "ORBIT_UNITY: unknown part ${part} (library, programs, tests)")
    endif()
    foreach(dir IN LISTS orbit_unity_dirs_${part})
      if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        get_property(added DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
        if(${PROJECT_SOURCE_DIR}/${dir} IN_LIST added)
          orbit_unity_directory(${PROJECT_SOURCE_DIR}/${dir})
        endif()
      endif()
    endforeach()
  endforeach()
endif()
