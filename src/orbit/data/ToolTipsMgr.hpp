#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orbit {

class Clock;
class TextLookup;
struct RoomWaitTipRow;

// Random waiting-room tips, for the host's waiting room.
class ToolTipsMgr {
 public:
  ToolTipsMgr(const TextLookup& texts, const Clock& clock);

  // Takes the tip list from the tips table: the compiled rows in place, nothing copied.
  void GetCfgData();
  // The localised text of a random tip, seeded from the clock like the nicknames; absent when
  // there are no tips.
  std::optional<std::string_view> GetRandomData() const;

 private:
  const TextLookup& texts_;
  const Clock& clock_;
  std::span<const RoomWaitTipRow> _contentList;
};

}  // namespace orbit
