# cmake -DORBIT=<orbit sources> -DWORK=<scratch folder> -DSOURCE=<tests/consumer/fetch>
#       -DCXX=<compiler> -DGENERATOR=<generator> -P CheckFetchConsumer.cmake
# Configures the FetchContent consumer under WORK with orbit's sources as they are, and checks
# that its build makes orbit's library and no fuzz, benchmark or test target of orbit's.
cmake_minimum_required(VERSION 3.25)
foreach(var ORBIT WORK SOURCE CXX GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckFetchConsumer.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Step.cmake)

file(REMOVE_RECURSE ${WORK})
step("configure" ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
     -DCMAKE_CXX_COMPILER=${CXX} -DORBIT_SOURCE_DIR=${ORBIT} -DFETCHCONTENT_FULLY_DISCONNECTED=ON
     -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${WORK}/targets.txt targets)

# The library comes along (else the check below would pass on an empty list).
foreach(wanted orbit_client orbit_fetch_consumer)
  if(NOT wanted IN_LIST targets)
    message(FATAL_ERROR "the consumer's build lacks ${wanted}; it has: ${targets}")
  endif()
endforeach()
set(unwanted)
foreach(target IN LISTS targets)
  if(target MATCHES "^orbit_(fuzz|replay|bench|test|testing$|counting_new$)")
    list(APPEND unwanted ${target})
  endif()
endforeach()
if(unwanted)
  message(FATAL_ERROR "the consumer's build makes orbit's own targets: ${unwanted}")
endif()
list(LENGTH targets count)
message(STATUS "fetch consumer: ${count} targets, none of orbit's fuzz, bench or test targets")
