/*
 * Stands in for the player's data: calls are journaled, and queries are answered from fields that
 * tests fill in. Nothing is computed, so the ranking list, the player's own summary and own rank
 * are independent and agree only if the test sets them so.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

class HeadlessPlayerModel final : public PlayerModel {
 public:
  explicit HeadlessPlayerModel(HostJournal& journal) : journal_(journal) {}

  void InitPlayerData() override { journal_.Call("PlayerModel.Player.InitPlayerData"); }
  void SetGuideID(uint32_t guideId) override {
    journal_.Set("PlayerModel.Player.GuideID", FormatNumber(guideId));
    guideID = guideId;
  }
  void UpLvChange() override { journal_.Call("PlayerModel.Player.UpLvChange"); }
  void UpHeadIDChange() override { journal_.Call("PlayerModel.Player.UpHeadIDChange"); }
  // The span views rankList itself, so changing that vector's size can leave an earlier result
  // dangling.
  std::span<const MatchRankEntry> GetRankList() override {
    journal_.Call("PlayerModel.Player.GetRankList");
    return rankList;
  }
  // The id goes to the journal but does not select the answer: any player gets ownSummary, which
  // is empty until set. GetRankById treats its id the same way.
  std::optional<MatchSummary> GetRandInfoByMine(uint64_t playerId) override {
    journal_.Call("PlayerModel.Player.GetRandInfoByMine", {FormatNumber(playerId)});
    return ownSummary;
  }
  int32_t GetRankById(uint64_t playerId) override {
    journal_.Call("PlayerModel.Player.GetRankById", {FormatNumber(playerId)});
    return ownRank;
  }

  // What the host answers; tests set these.
  std::vector<MatchRankEntry> rankList;
  std::optional<MatchSummary> ownSummary;
  int32_t ownRank = 0;
  uint32_t guideID = 0;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
