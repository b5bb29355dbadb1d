# The schema test: a decoder in Python written from `orbit-msg schema` alone reads every golden
# sample and a random record of every message as the codec (orbit-msg) does.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME msg.SchemaDecoder.ReadsAsTheCodecDoes
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/schema_decoder.py
                 $<TARGET_FILE:orbit-msg> ${PROJECT_SOURCE_DIR}/tests/protocol/golden-samples.tsv)
set_tests_properties(msg.SchemaDecoder.ReadsAsTheCodecDoes PROPERTIES
                     PASS_REGULAR_EXPRESSION " 0 failures" FAIL_REGULAR_EXPRESSION "FAIL")
