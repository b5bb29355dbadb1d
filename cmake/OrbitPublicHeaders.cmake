# The package's public headers, worked out when it is installed (this file runs in the install
# script): the entry headers below and every header they include, transitively. A header that
# only the library's own sources include (a screen's list item, the helper of one source file)
# is reached by none of them and stays out of the package.
#
# The entries are what a host or a server team programs against: the composition root, the
# reference host, the TCP transport, the host contract and our headless host, the stores, the
# protocol, the constants and enumerations, and the small text helpers.
# The install script runs without the project's policies.
cmake_policy(VERSION 3.25)

set(orbit_public_entries
    orbit/Runtime.hpp
    orbit/host/HostSession.hpp
    orbit/host/HostLink.hpp
    orbit/host/TcpLink.hpp
    orbit/transport/tcp/TcpTransport.hpp
    orbit/platform/services/*.hpp
    orbit/platform/headless/*.hpp
    orbit/platform/store/*.hpp
    orbit/protocol/*.hpp
    orbit/common/*.hpp
    orbit/text/*.hpp)

# orbit_public_headers(<out> <source root>): the public headers, relative to the root.
function(orbit_public_headers out root)
  set(pending)
  foreach(entry IN LISTS orbit_public_entries)
    file(GLOB found RELATIVE ${root} ${root}/${entry})
    if(NOT found)
      message(FATAL_ERROR "public header entry ${entry} names no header under ${root}")
    endif()
    list(APPEND pending ${found})
  endforeach()
  set(seen)
  while(pending)
    list(POP_FRONT pending header)
    # Generated headers (orbit/generated/...) live in the build tree and install on their own.
    if(header IN_LIST seen OR NOT EXISTS ${root}/${header})
      continue()
    endif()
    list(APPEND seen ${header})
    file(STRINGS ${root}/${header} includes REGEX "^#include \"orbit/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"(orbit/[^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# orbit_install_public_headers(<source root> <include destination>): installs them, each in its
# folder below the destination.
function(orbit_install_public_headers root destination)
  orbit_public_headers(headers ${root})
  foreach(header IN LISTS headers)
    get_filename_component(folder ${header} DIRECTORY)
    file(INSTALL ${root}/${header} DESTINATION ${destination}/${folder})
  endforeach()
endfunction()
