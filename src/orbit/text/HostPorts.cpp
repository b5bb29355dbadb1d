/*
 * Cuts the text at its last colon and at the first comma after it, then puts both ports through
 * one check; a port that fails leaves no address at all.
 */
#include "orbit/text/HostPorts.hpp"

#include "orbit/text/NumberText.hpp"

namespace orbit {

namespace {

bool ParsePort(std::string_view text, PortZero zero, uint16_t& port) {
  uint64_t value = 0;
  // ParseU64 takes any 64-bit number, so 65536 is refused here before the cast would turn it into
  // 0.
  if (!ParseU64(text, value) || value > 65535) return false;
  if (value == 0 && zero == PortZero::Refused) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

std::optional<HostPorts> ParseHostPorts(std::string_view text, PortZero zero) {
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  size_t comma = text.find(',', colon);
  if (comma == std::string_view::npos) return std::nullopt;
  HostPorts out;
  if (!ParsePort(text.substr(colon + 1, comma - colon - 1), zero, out.gamePort) ||
      !ParsePort(text.substr(comma + 1), zero, out.imPort)) {
    return std::nullopt;
  }
  out.host = std::string(text.substr(0, colon));
  return out;
}

}  // namespace orbit
