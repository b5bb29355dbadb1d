#include "orbit/text/HostPorts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orbit {
namespace {

// Every row is read twice, once refusing port 0 (a client) and once allowing it (a server that
// takes any free port); a row that fails both ways leaves host and ports unchecked.
TEST(HostPorts, AddressTable) {
  struct Case {
    std::string_view text;
    bool refusedReads;  // read with PortZero::Refused
    bool allowedReads;  // read with PortZero::Allowed
    std::string_view host = {};
    uint16_t gamePort = 0;
    uint16_t imPort = 0;
  };
  const Case cases[] = {
      {"127.0.0.1:7001,7002", true, true, "127.0.0.1", 7001, 7002},
      {"localhost:1,65535", true, true, "localhost", 1, 65535},
      {"h:007,08", true, true, "h", 7, 8},
      {"::1:7001,7002", true, true, "::1", 7001, 7002},  // the last colon ends the host
      {"[::1]:7001,7002", true, true, "[::1]", 7001, 7002},
      {"127.0.0.1:0,0", false, true, "127.0.0.1", 0, 0},
      {"h:0,7002", false, true, "h", 0, 7002},
      {"h:7001,0", false, true, "h", 7001, 0},
      {"", false, false},
      {"127.0.0.1", false, false},
      {"127.0.0.1:7001", false, false},
      {"7001,7002", false, false},
      {":7001,7002", false, false},
      {"h:,7002", false, false},
      {"h:7001,", false, false},
      {"h:65536,1", false, false},
      {"h:1,99999999999999999999", false, false},
      {"h:+1,2", false, false},
      {"h:-1,2", false, false},
      {"h: 1,2", false, false},
      {"h:1,2 ", false, false},
      {"h:1,2,3", false, false},
      {"h:1;2", false, false},
      {"h:0x10,2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::optional<HostPorts> refused = ParseHostPorts(c.text, PortZero::Refused);
    std::optional<HostPorts> allowed = ParseHostPorts(c.text, PortZero::Allowed);
    EXPECT_EQ(refused.has_value(), c.refusedReads);
    ASSERT_EQ(allowed.has_value(), c.allowedReads);
    if (!allowed) continue;
    EXPECT_EQ(allowed->host, c.host);
    EXPECT_EQ(allowed->gamePort, c.gamePort);
    EXPECT_EQ(allowed->imPort, c.imPort);
    if (refused) {
      EXPECT_EQ(refused->host, allowed->host);
      EXPECT_EQ(refused->gamePort, allowed->gamePort);
      EXPECT_EQ(refused->imPort, allowed->imPort);
    }
  }
}

}  // namespace
}  // namespace orbit
