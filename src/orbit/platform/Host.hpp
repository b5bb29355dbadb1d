#pragma once

#include "orbit/platform/Clock.hpp"
#include "orbit/platform/HostTransport.hpp"
#include "orbit/platform/LanguageMgr.hpp"

namespace orbit {

class Log;

// What the host lends the script layer: its services, by reference. A real engine port fills
// this with its own implementations; tests and the lobby shell use HeadlessHost.
struct Host {
  Log& log;
  const Clock& clock;
  HostTransport& transport;
  LanguageMgr& language;
};

}  // namespace orbit
