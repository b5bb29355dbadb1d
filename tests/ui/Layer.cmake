# The host-call tests count allocations.
target_link_libraries(orbit_test_ui PRIVATE orbit_counting_new)
