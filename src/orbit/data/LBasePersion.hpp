#pragma once

#include <cstdint>
#include <string>

namespace orbit {

class Log;
struct stBasePersion;

// Who a player is on the relation server, with the player's relation counts. A new one holds 0
// in every number and an empty name.
class LBasePersion {
 public:
  // Takes every field of the record; an empty name becomes the player id. An absent record
  // logs "LBasePersion Data error" and leaves the model as it was.
  void Fill(const stBasePersion* record, Log& log);

  uint64_t playerId = 0;
  std::string name;
  uint32_t rank = 0;  // a cfg_rankcupdata key
  uint32_t lv = 0;
  uint32_t headID = 0;  // 0: none
  uint32_t logoutTime = 0;
  float longitude = 0;  // 0 together with a latitude of 0: offline
  float latitude = 0;
  uint32_t fans = 0;
  uint32_t concerneds = 0;
  uint32_t visitors = 0;
  uint32_t praises = 0;
  uint32_t blacks = 0;
  uint32_t ip = 0;  // copied, unused by the client
  uint32_t port = 0;

  bool IsOffline() const { return longitude == 0 && latitude == 0; }
};

}  // namespace orbit
