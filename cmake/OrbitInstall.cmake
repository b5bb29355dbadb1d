# What `cmake --install` adds beside the library (src/CMakeLists.txt): the licence, changelog and
# README under share/doc/orbit/, the tools under bin/, the dissector under share/orbit/, and no
# debug information in what it installs unless asked for.
include(GNUInstallDirs)

option(ORBIT_INSTALL_DEBUG_INFO
       "Install the libraries and tools with their debug information (stripped otherwise)" OFF)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(orbit_installed_programs)
if(ORBIT_BUILD_TOOLS)
  set(orbit_installed_programs orbit-lobby orbit-server orbit-msg orbit_tablegen)
  install(TARGETS ${orbit_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ORBIT_DISSECTOR} DESTINATION ${CMAKE_INSTALL_DATADIR}/orbit)
endif()

# The build's debug information is for the build tree: the installed copies drop it (symbols
# stay, so the libraries link and a crash still names its functions). The install rules of
# src/ and tools/ run before this one (CMP0082).
if(NOT ORBIT_INSTALL_DEBUG_INFO)
  if(NOT CMAKE_STRIP)
    message(WARNING "no strip program: the installed libraries keep their debug information")
  else()
    get_property(orbit_installed_rooms GLOBAL PROPERTY orbit_rooms)
    set(orbit_stripped)
    foreach(target IN LISTS orbit_installed_rooms)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
        list(APPEND orbit_stripped "${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${target}>")
      endif()
    endforeach()
    foreach(target IN LISTS orbit_installed_programs)
      list(APPEND orbit_stripped "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
    endforeach()
    install(CODE "
      foreach(file IN ITEMS ${orbit_stripped})
        set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${path}\"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
          message(FATAL_ERROR \"strip --strip-debug \${path} failed\")
        endif()
      endforeach()")
  endif()
endif()
