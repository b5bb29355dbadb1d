# The server tests start orbit-server itself as well as the embedded server.
add_dependencies(orbit_test_server orbit-server)
target_compile_definitions(orbit_test_server PRIVATE
                           ORBIT_SERVER_BIN="$<TARGET_FILE:orbit-server>")
target_link_libraries(orbit_test_server PRIVATE orbit_transport_tcp)
target_link_libraries(orbit_test_server PRIVATE orbit_counting_new)
target_link_libraries(orbit_test_server PRIVATE orbit_host)
target_link_libraries(orbit_test_server PRIVATE orbit_load_tool)
