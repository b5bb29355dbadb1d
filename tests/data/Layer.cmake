# The name manager's start-up is checked to copy nothing.
target_link_libraries(orbit_test_data PRIVATE orbit_counting_new)
