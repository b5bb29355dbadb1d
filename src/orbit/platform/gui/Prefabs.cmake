# Compiles every prefab under data/prefabs into the widget model (orbit_platform_gui), so the
# headless host finds them from the build tree and after install alike, with no path to set. The screen id of a prefab
# is its path below data/prefabs (a ".prefab" suffix is dropped).
set(orbit_prefab_root ${PROJECT_SOURCE_DIR}/data/prefabs)
file(GLOB_RECURSE orbit_prefab_files CONFIGURE_DEPENDS ${orbit_prefab_root}/*)
list(FILTER orbit_prefab_files EXCLUDE REGEX "(/\\.[^/]*|~|\\.md)$")
set(orbit_prefab_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/CompiledPrefabs.cpp)
# The list of prefab files, rewritten only when it changes: a deleted prefab then rebuilds the
# compiled set too (the remaining files alone would look up to date).
string(REPLACE ";" "\n" orbit_prefab_list "${orbit_prefab_files}")
set(orbit_prefab_list_file ${CMAKE_CURRENT_BINARY_DIR}/generated/prefab-files.txt)
file(CONFIGURE OUTPUT ${orbit_prefab_list_file} CONTENT "${orbit_prefab_list}\n")
add_custom_command(
  OUTPUT ${orbit_prefab_cpp}
  COMMAND ${CMAKE_COMMAND} -DROOT=${orbit_prefab_root} -DOUT=${orbit_prefab_cpp}
          -P ${PROJECT_SOURCE_DIR}/cmake/EmbedPrefabs.cmake
  DEPENDS ${orbit_prefab_files} ${orbit_prefab_list_file}
          ${PROJECT_SOURCE_DIR}/cmake/EmbedPrefabs.cmake
  COMMENT "Compiling the prefabs in")
target_sources(orbit_platform_gui PRIVATE ${orbit_prefab_cpp})
