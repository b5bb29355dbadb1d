# cmake -DBUILD=<orbit build> -DWORK=<scratch folder> -DDATA=<data folder> [-DCONFIG=<type>]
#       -P CheckInstall.cmake
# Installs the build into a fresh prefix and checks the tree a user gets: the four tools run from
# bin/, no installed library or tool holds debug sections (readelf -S), the public headers are
# there, each with every orbit header it includes, and a header only the library's sources
# include is not.
include(${CMAKE_CURRENT_LIST_DIR}/Step.cmake)
install_build(CheckInstall.cmake BUILD WORK DATA)

step("orbit-msg" ${prefix}/bin/orbit-msg fields 10900)
step("orbit_tablegen" ${prefix}/bin/orbit_tablegen --check ${DATA})
step("orbit-server" ${prefix}/bin/orbit-server --help)
file(WRITE ${WORK}/script.lobby "open Menu/UI_Skin\n")
step("orbit-lobby" ${prefix}/bin/orbit-lobby --offline --data-dir ${WORK}/lobby
     --script ${WORK}/script.lobby)

file(GLOB installed ${prefix}/lib/*.a ${prefix}/bin/*)
list(LENGTH installed count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} libraries and tools installed")
endif()
foreach(file IN LISTS installed)
  step("readelf ${file}" readelf -S --wide ${file})
  if(step_output MATCHES "\\.debug_")
    message(FATAL_ERROR "${file} has debug sections")
  endif()
endforeach()

foreach(header orbit/Runtime.hpp orbit/host/HostSession.hpp orbit/protocol/HostMessages.hpp
               orbit/transport/tcp/TcpTransport.hpp orbit/generated/TextKeyList.hpp)
  if(NOT EXISTS ${prefix}/include/${header})
    message(FATAL_ERROR "public header ${header} is not installed")
  endif()
endforeach()
foreach(header orbit/ui/shop/SkinPreview.hpp orbit/transport/stream/FramedConnection.hpp)
  if(EXISTS ${prefix}/include/${header})
    message(FATAL_ERROR "internal header ${header} is installed")
  endif()
endforeach()
# Whatever an installed header includes of orbit's is installed too.
file(GLOB_RECURSE headers ${prefix}/include/*.hpp)
foreach(header IN LISTS headers)
  file(STRINGS ${header} includes REGEX "^#include \"orbit/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"(orbit/[^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${prefix}/include/${included})
      message(FATAL_ERROR "${header} includes ${included}, which is not installed")
    endif()
  endforeach()
endforeach()
list(LENGTH headers header_count)
message(STATUS "installed: ${count} libraries and tools without debug sections, ${header_count} headers")
