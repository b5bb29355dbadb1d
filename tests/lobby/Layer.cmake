# The web view's tests: its HTTP API with a real client (WebViewTest.cpp), and the page in a
# real headless browser (tests/web: npm's playwright-core driving Debian's chromium).
target_link_libraries(orbit_test_lobby PRIVATE orbit_lobby_web PkgConfig::HTTPLIB)

find_program(ORBIT_NODE node)
find_program(ORBIT_CHROMIUM NAMES chromium chromium-browser)
set(web_test_dir ${PROJECT_SOURCE_DIR}/tests/web)
if(ORBIT_NODE AND ORBIT_CHROMIUM AND EXISTS ${web_test_dir}/node_modules/playwright-core)
  add_test(NAME lobby.web.browser
           COMMAND ${ORBIT_NODE} ${web_test_dir}/browser-test.mjs
                   --lobby $<TARGET_FILE:orbit-lobby> --chromium ${ORBIT_CHROMIUM}
                   --out ${CMAKE_CURRENT_BINARY_DIR}/web)
  # The longest test (half a minute of a real browser): COST starts it first, beside the rest.
  set_tests_properties(lobby.web.browser PROPERTIES TIMEOUT 180 COST 1000)
elseif(DEFINED ENV{CI})
  # CI has run scripts/install-deps.sh: a missing piece is a failure, never a skipped test.
  message(FATAL_ERROR "the web view's browser test needs node, chromium and "
                      "tests/web/node_modules (scripts/install-deps.sh installs them)")
else()
  add_test(NAME lobby.web.browser COMMAND ${CMAKE_COMMAND} -E echo
           "the browser test needs node, chromium and tests/web/node_modules: run scripts/install-deps.sh")
  set_tests_properties(lobby.web.browser PROPERTIES DISABLED TRUE)
endif()
