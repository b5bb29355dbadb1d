# The connection tests measure the largest block allocated while a frame arrives.
target_link_libraries(orbit_test_transport PRIVATE orbit_counting_new)
