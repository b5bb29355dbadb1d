# The schema test: a decoder in Python written from `orbit-msg schema` alone reads every golden
# sample and a random record of every message as the codec (orbit-msg) does.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME msg.SchemaDecoder.ReadsAsTheCodecDoes
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/schema_decoder.py
                 $<TARGET_FILE:orbit-msg> ${PROJECT_SOURCE_DIR}/tests/protocol/golden-samples.tsv)
set_tests_properties(msg.SchemaDecoder.ReadsAsTheCodecDoes PROPERTIES
                     PASS_REGULAR_EXPRESSION " 0 failures" FAIL_REGULAR_EXPRESSION "FAIL")

# The dissector test: a lobby session against orbit-server in this process, its traffic written
# into a capture that tshark reads with the generated dissector. Without tshark it skips, except
# when CI is set (scripts/install-deps.sh installs tshark).
find_program(ORBIT_TSHARK_PROGRAM tshark)
target_link_libraries(orbit_test_msg PRIVATE orbit_lobby_tool)
add_dependencies(orbit_test_msg orbit_dissector)
target_compile_definitions(orbit_test_msg PRIVATE ORBIT_TSHARK="${ORBIT_TSHARK_PROGRAM}"
                           ORBIT_DISSECTOR="${ORBIT_DISSECTOR}")
