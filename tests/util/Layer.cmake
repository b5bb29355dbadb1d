# The dispatcher tests count allocations.
target_link_libraries(orbit_test_util PRIVATE orbit_counting_new)
