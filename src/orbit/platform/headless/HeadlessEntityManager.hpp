/*
 * Journals both calls and answers the living count from a field that tests set. Removing a friend
 * changes no state here, so livedNum stays as set however many removals are recorded.
 */
#pragma once

#include <cstdint>
#include <string>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/EntityManager.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

class HeadlessEntityManager final : public EntityManager {
 public:
  explicit HeadlessEntityManager(HostJournal& journal) : journal_(journal) {}

  void removeLiveFriend(uint64_t playerId) override {
    journal_.Call("EntityManager.removeLiveFriend", {FormatNumber(playerId)});
  }
  int32_t GetLivedNum() override {
    journal_.Call("EntityManager.GetLivedNum");
    return livedNum;
  }

  // What the host answers; tests set it.
  int32_t livedNum = 0;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
