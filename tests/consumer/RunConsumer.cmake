# cmake -DBUILD=<orbit build> -DWORK=<scratch folder> -DSOURCE=<tests/consumer> -DCXX=<compiler>
#       -DGENERATOR=<generator> [-DCONFIG=<build type>] [-DFLAGS=<compile and link flags>]
#       -P RunConsumer.cmake
# Installs the orbit build into a fresh prefix under WORK, configures and builds the consumer
# project there against that prefix alone, and runs it.
include(${CMAKE_CURRENT_LIST_DIR}/Step.cmake)
install_build(RunConsumer.cmake BUILD WORK SOURCE CXX GENERATOR)
set(binary ${WORK}/build)
step("configure" ${CMAKE_COMMAND} -S ${SOURCE} -B ${binary} -G ${GENERATOR}
     -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
     -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "-DCMAKE_CXX_FLAGS=${FLAGS}"
     "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
step("build" ${CMAKE_COMMAND} --build ${binary} --config ${CONFIG})
step("run" ${binary}/orbit_consumer)
message(STATUS "consumer says: ${step_output}")
