# A field list that leaves out a member of its record does not compile: the probe is compiled
# alone, with only the reflection room's headers, once naming every member (it must compile)
# and twice with one member left out (it must fail with the field list's message).
set(probe ${CMAKE_CURRENT_LIST_DIR}/compile/FieldListProbe.cpp)
set(probe_compile ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                  -I${PROJECT_BINARY_DIR}/rooms/orbit_reflect ${probe})
add_test(NAME protocol.FieldList.NamingEveryMemberCompiles
         COMMAND ${probe_compile} -DORBIT_PROBE_LIST=0)
foreach(probe_case IN ITEMS 1 2)
  add_test(NAME protocol.FieldList.LeavingOutAMemberFailsToCompile.${probe_case}
           COMMAND ${probe_compile} -DORBIT_PROBE_LIST=${probe_case})
  set_tests_properties(protocol.FieldList.LeavingOutAMemberFailsToCompile.${probe_case}
                       PROPERTIES PASS_REGULAR_EXPRESSION "must name every member")
endforeach()
