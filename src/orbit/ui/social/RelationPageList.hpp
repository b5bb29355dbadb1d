#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class UIOtherPlayerInfo;
struct R2CAckRelationPageResult;

// A page of the social hub that lists one kind of relation (follows, fans, black list) a page of
// eight at a time from the relation server.
//
// Answers are matched to the request: only an answer naming the asked player, this list's
// relation type and the page asked for last is taken, so a quick second press of "next" or two
// lists reloading together never show one page's records under another page or list; an answer
// to an earlier request is dropped. The page count is max(1, ceil(uiMaxItem / 8)).
class RelationPageList : public UIBase {
 public:
  static constexpr int kPageSize = 8;

  RelationPageList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo, uint32_t persionType,
                   std::string noneName, ListView::ItemClass rowClass);

  void Create() override;
  void Reset() override;
  // Loads one page (from 0). Before the player's own id is known nothing is sent and the list
  // shows its empty state.
  virtual void RequestRelation(int page);
  void onBeforeClick();
  void onNextClick();

  // A row was pressed: the other player's account opens on that player.
  void OpenAccount(uint64_t playerId);
  // The page answer, for the whole run.
  void OnPageAnswer(const R2CAckRelationPageResult& answer);

  // max(1, ceil(total / 8)), for every u32 total.
  static int PageCountOf(uint32_t total);

  int CurrentPage() const { return curPage_; }
  int PageCount() const { return pageCount_; }
  const std::vector<RelationEntry>& Entries() const { return entries_; }
  const ScreenContext& Context() const { return context_; }

  ListView list;
  gui::GameObject none;
  gui::Text pageText;

 protected:
  const ScreenContext& context_;
  UIOtherPlayerInfo& otherInfo_;

 private:
  void Show();

  uint32_t persionType_;
  std::string noneName_;
  ListView::ItemClass rowClass_;
  int curPage_ = 0;
  int pageCount_ = 0;
  std::vector<RelationEntry> entries_;
  bool pending_ = false;
  uint64_t pendingPlayer_ = 0;
  int pendingPage_ = 0;
  Subscriptions subscriptions_;  // for the controller's life
};

}  // namespace orbit
