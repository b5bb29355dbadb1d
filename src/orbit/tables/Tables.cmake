# The design tables: data/*.csv compiled into the tables room (orbit_tables) by orbit_tablegen.
# The compiler is built here even without ORBIT_BUILD_TOOLS, since the library cannot build
# without it. Broken data fails the build with the compiler's "file:line: error: ..." messages.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/tablegen ${PROJECT_BINARY_DIR}/tablegen)

# One generated source per data file, named after its table (the compiler rejects a file in
# data/tables/ that is no table, and a table without its file).
file(GLOB orbit_table_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/tables/*.csv)
set(orbit_table_sources ${PROJECT_BINARY_DIR}/generated/tables/cfg_texts.cpp)
foreach(file IN LISTS orbit_table_files)
  get_filename_component(table ${file} NAME_WE)
  list(APPEND orbit_table_sources ${PROJECT_BINARY_DIR}/generated/tables/${table}.cpp)
endforeach()

# The keys of texts.csv, which the code's text keys are checked against when it compiles
# (orbit/text/TextKey.hpp): a header below the lowest room, in an include root of its own.
set(orbit_text_key_root ${PROJECT_BINARY_DIR}/generated/tables/include)
set(orbit_text_key_list ${orbit_text_key_root}/orbit/generated/TextKeyList.hpp)

# The compiler rewrites only the sources whose rows changed; the stamp tells make it ran.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/generated/tables/tables.stamp
  BYPRODUCTS ${orbit_table_sources} ${orbit_text_key_list}
  COMMAND orbit_tablegen --generate ${PROJECT_BINARY_DIR}/generated/tables data
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/generated/tables/tables.stamp
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DEPENDS orbit_tablegen ${orbit_table_files} ${PROJECT_SOURCE_DIR}/data/texts.csv
  COMMENT "Checking and compiling the design tables"
  VERBATIM)
add_custom_target(orbit_tables_generate DEPENDS ${PROJECT_BINARY_DIR}/generated/tables/tables.stamp)
add_dependencies(orbit_tables orbit_tables_generate)
# Every room that sees TextKey.hpp links orbit_text, so the header is there before they compile.
add_dependencies(orbit_text orbit_tables_generate)
file(MAKE_DIRECTORY ${orbit_text_key_root})
target_include_directories(orbit_text PUBLIC $<BUILD_INTERFACE:${orbit_text_key_root}>)
install(FILES ${orbit_text_key_list} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orbit/generated)
target_sources(orbit_tables PRIVATE ${orbit_table_sources})
