#pragma once

#include <cstdint>
#include <optional>

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

struct R2CAckSeekByIDResult;

// The information page of another player's account: loads the player's record and relation
// from the relation server at every showing and offers follow, chat and black-listing.
//
// Only the answer for the id asked is taken. A failed seek shows "UIOtherPlayerInfo_SeekFailed",
// an empty profile of the asked id and disables follow and black-list. Follow and black-list act
// on the player the page shows (none before the first answer), never on an id still being asked
// for.
class UIOtherPlayerInfo final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Information";

  explicit UIOtherPlayerInfo(const ScreenContext& context);

  // Opens the account screen on a player: what a row of the ranking, of a relation list or of
  // the relation data screen does when pressed.
  void OpenFor(uint64_t playerId);
  // The player to show. A page shown already gets no new showing, so it asks for the player at
  // once; a hidden page asks at its next showing.
  void SetPlayerID(uint64_t playerId);
  // A relation entry's player, as SetPlayerID with its id.
  void SetPlayerInfo(const RelationEntry& entry) { SetPlayerID(entry.ubase.playerId); }
  uint64_t GetPlayerID() const { return playerId_; }

  void Create() override;
  void Reset() override;
  void OnSeek(const R2CAckSeekByIDResult& answer);
  void onFollowClick();
  void onChatClick();
  void onBlackClick();

  const RelationEntry& Entry() const { return entry_; }

  gui::Text name, id, lv, intimateName, intimateValue;
  gui::Text follows, fans, visitors, messages;
  UIImage headImage;
  gui::GameObject tierObject;
  gui::Button followButton, blackButton;
  RankView tier;

 private:
  void Draw(bool found);

  const ScreenContext& context_;
  UIHeadIcon head_;
  uint64_t playerId_ = 0;
  std::optional<uint64_t> asked_;
  RelationEntry entry_;
  Subscriptions subscriptions_;  // for the controller's life
};

}  // namespace orbit
