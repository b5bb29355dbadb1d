#pragma once

#include "orbit/host/HostLink.hpp"

namespace orbit::lobby {

// The shell's connection to the servers is its host session's link.
using Link = host::HostLink;
using NoLink = host::OfflineLink;
using Grant = host::Grant;

}  // namespace orbit::lobby
