# The fuzz harness's checks, tested on faults made on purpose.
target_link_libraries(orbit_test_fuzz PRIVATE orbit_fuzz_support)
