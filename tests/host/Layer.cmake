# The host session's tests: orbit-server in this process (and as a program, through the server
# tests' helpers), and the counting allocator for what an inbound frame costs.
target_sources(orbit_test_host PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server/ServerTestSupport.cpp)
target_include_directories(orbit_test_host PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server)
add_dependencies(orbit_test_host orbit-server)
target_compile_definitions(orbit_test_host PRIVATE ORBIT_SERVER_BIN="$<TARGET_FILE:orbit-server>")
target_link_libraries(orbit_test_host PRIVATE orbit_host orbit_server orbit_counting_new)
