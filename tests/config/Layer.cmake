# The table compiler's tests run orbit_tablegen on broken copies of the data.
add_dependencies(orbit_test_config orbit_tablegen)
target_compile_definitions(orbit_test_config PRIVATE
                           ORBIT_TABLEGEN="$<TARGET_FILE:orbit_tablegen>"
                           ORBIT_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
# The CSV reader is tested on its own too.
target_link_libraries(orbit_test_config PRIVATE orbit_tablegen_reader)

# A text key the code names without a texts row does not compile: the probe is compiled alone,
# once naming only keys with rows (it must compile) and once for each way of naming a key
# without a row (it must fail at the probe's line, naming the key).
set(text_key_probe ${CMAKE_CURRENT_LIST_DIR}/compile/TextKeyProbe.cpp)
set(text_key_compile ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                     -I${PROJECT_BINARY_DIR}/rooms/orbit_util -I${PROJECT_BINARY_DIR}/rooms/orbit_text
                     -I${PROJECT_BINARY_DIR}/generated/tables/include ${text_key_probe})
add_test(NAME config.TextKey.KeysWithRowsCompile COMMAND ${text_key_compile} -DORBIT_PROBE_KEYS=0)
# Compiling case `number` must fail at `line` of the probe, the compiler's lines matching `shown`.
function(orbit_text_key_fails name number line shown)
  add_test(NAME config.TextKey.${name}FailsToCompile
           COMMAND ${text_key_compile} -DORBIT_PROBE_KEYS=${number})
  set_tests_properties(config.TextKey.${name}FailsToCompile PROPERTIES
                       PASS_REGULAR_EXPRESSION "TextKeyProbe\\.cpp:${line}:[0-9]+:${shown}"
                       ENVIRONMENT "LC_ALL=C")
endfunction()
set(text_key_literal "[^\n]*TextKey\\(\"Probe_NoSuchKey\"\\)[^\n]*\n[^\n]*TextKeyHasNoRowInTextsCsv")
orbit_text_key_fails(LiteralKeyWithoutRow 1 16 "${text_key_literal}")
orbit_text_key_fails(KeyTableEntryWithoutRow 2 26 "${text_key_literal}")
orbit_text_key_fails(FamilyRunningPastItsRows 3 33
                     "[^\n]*TextKeyFamily[^\n]*ServerErrMgr_ShopResult.*TextKeyHasNoRowInTextsCsv")
