# The table compiler's tests run orbit_tablegen on broken copies of the data.
add_dependencies(orbit_test_config orbit_tablegen)
target_compile_definitions(orbit_test_config PRIVATE
                           ORBIT_TABLEGEN="$<TARGET_FILE:orbit_tablegen>"
                           ORBIT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
# The CSV reader is tested on its own too.
target_link_libraries(orbit_test_config PRIVATE orbit_tablegen_reader)
