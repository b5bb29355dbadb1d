# The linker for orbit's own programs: mold where the compiler can use it, else lld, else the
# compiler's default (GNU ld). A test binary with its debug information is linked several
# times a second by mold where GNU ld takes seconds; the output is the same kind of ELF
# file, and gdb reads it alike. -DORBIT_LINKER=default keeps the compiler's own choice;
# scripts/install-deps.sh installs mold. Static libraries are not linked, so a build that
# pulls orbit in is not touched.
set(ORBIT_LINKER auto CACHE STRING "The linker: auto (mold, else lld, else default), mold, lld or default")
set_property(CACHE ORBIT_LINKER PROPERTY STRINGS auto mold lld default)

set(orbit_linker)
if(ORBIT_LINKER STREQUAL "auto")
  include(CheckLinkerFlag)
  foreach(candidate IN ITEMS mold lld)
    check_linker_flag(CXX -fuse-ld=${candidate} ORBIT_LINKER_${candidate}_WORKS)
    if(ORBIT_LINKER_${candidate}_WORKS)
      set(orbit_linker ${candidate})
      break()
    endif()
  endforeach()
elseif(NOT ORBIT_LINKER STREQUAL "default")
  set(orbit_linker ${ORBIT_LINKER})
endif()
if(orbit_linker)
  message(STATUS "orbit links with ${orbit_linker}")
  add_link_options(-fuse-ld=${orbit_linker})
endif()
