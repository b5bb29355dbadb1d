# The web view's tests: its HTTP API with a real client (WebViewTest.cpp).
target_link_libraries(orbit_test_lobby PRIVATE orbit_lobby_web PkgConfig::HTTPLIB)
