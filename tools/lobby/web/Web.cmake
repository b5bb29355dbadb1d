# The lobby's web view (tools/lobby/web): an HTTP server over the shell's session, and the page
# it serves, built into the program from web/page.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)

set(web_page_files index.html style.css app.js)
set(web_page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web/page)
set(web_page_source ${CMAKE_CURRENT_BINARY_DIR}/WebPageFiles.cpp)
list(TRANSFORM web_page_files PREPEND ${web_page_dir}/ OUTPUT_VARIABLE web_page_paths)
add_custom_command(
  OUTPUT ${web_page_source}
  COMMAND ${CMAKE_COMMAND} -DOUT=${web_page_source} -DPAGE_DIR=${web_page_dir}
          "-DFILES=${web_page_files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/web/Embed.cmake
  DEPENDS ${web_page_paths} ${CMAKE_CURRENT_SOURCE_DIR}/web/Embed.cmake
  COMMENT "Building the web view's page into orbit-lobby"
  VERBATIM)

orbit_glob_sources(web_sources ${CMAKE_CURRENT_SOURCE_DIR}/web)
add_library(orbit_lobby_web STATIC ${web_sources} ${web_page_source})
target_include_directories(orbit_lobby_web PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_libraries(orbit_lobby_web PUBLIC orbit_lobby_tool PRIVATE PkgConfig::HTTPLIB orbit_options)
