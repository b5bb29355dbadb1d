/*
 * Gives tests of the relation screens one object to act through. Messages go in through Relation,
 * Login and the Send helpers, and presses through Click and NextFrame. Results come out in three
 * ways: frames the client sent, the state of the screens, and lines in the host's journal. All of
 * it works on the single runtime t, so what one step leaves behind is seen by the next until
 * Forget clears the host's records.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PlayerSender.hpp"
#include "TestRuntime.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit::testing {

// A fresh runtime driven as the host, the user and the servers would: login and relation
// answers as encoded messages, presses through the input simulator, host frames for sprites.
struct RelationFixture : ::testing::Test {
  // SendAvatar and SendSelf both use this id, so the login and relation servers speak of the same
  // player.
  static constexpr uint64_t kMe = 10001;

  template <Record T>
  void Relation(MsgEnum id, const T& record) {
    t.Deliver(id, record, Channel::IM);
  }
  template <Record T>
  void Login(MsgEnum id, const T& record) {
    t.Deliver(id, record, Channel::Game);
  }

  // The player's avatar from the login server.
  void SendAvatar(stAvatarInfo info) {
    // An id of 0 counts as not set; a test that gives its own id keeps it.
    if (info.uiPlayerId == 0) info.uiPlayerId = kMe;
    send.SendAvatar(info);
  }
  // The player's own relation record from the relation server.
  void SendSelf(uint32_t concerneds, uint32_t fans, uint32_t blacks, uint32_t visitors = 0) {
    stBasePersion self;
    self.uiPlayerId = kMe;
    self.szName = "Me";
    self.uiConcerneds = concerneds;
    self.uiFuns = fans;
    self.uiBlacks = blacks;
    self.uiVisitors = visitors;
    Relation(MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO, R2CSendClientPlayerInfo{self});
  }
  void RelationResult(uint64_t player, uint8_t handleType, uint16_t result) {
    R2CAckHandleRelationResult msg;
    msg.uiPlayerId = player;
    msg.uiHandleType = handleType;
    msg.uiResult = result;
    Relation(MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, msg);
  }

  // Every message of that id the client sent, decoded, in order.
  template <Record T>
  std::vector<T> Sent(MsgEnum id) const {
    std::vector<T> out;
    for (const orbit::Frame& frame : t.host.transport.Sent()) {
      // Frames are picked by id alone, whatever else was sent in between.
      if (frame.id != ToWire(id)) continue;
      T record{};
      // A frame that fails to decode fails the test but still adds a record, so the result has one
      // element per matching frame.
      EXPECT_TRUE(Decode(frame.body, record));
      out.push_back(std::move(record));
    }
    return out;
  }
  size_t SentCount(MsgEnum id) const {
    size_t n = 0;
    // Counts without decoding, so a malformed body is not noticed here.
    for (const orbit::Frame& frame : t.host.transport.Sent()) n += frame.id == ToWire(id) ? 1 : 0;
    return n;
  }

  // What the user does and sees.
  bool Click(std::string_view screen, std::string_view path) {
    return t.host.input.Click(screen, path);
  }
  void NextFrame() { t.host.input.Tick(); }
  gui::GameObject Find(std::string_view screen, std::string_view path) const {
    return t.host.input.Find(screen, path);
  }
  std::string TextAt(std::string_view screen, std::string_view path) const {
    return std::string(Find(screen, path).Get<gui::Text>().GetText());
  }
  std::string SpriteAt(std::string_view screen, std::string_view path) const {
    return std::string(Find(screen, path).Get<gui::Image>().Sprite());
  }
  bool Visible(std::string_view screen, std::string_view path) const {
    // Takes the parents into account: an active object under a hidden one is not visible.
    return Find(screen, path).ActiveInHierarchy();
  }
  std::string Render() const { return t.host.gui.Render(); }

  // A row of a list view (from 1) and what it shows.
  static gui::GameObject Row(const ListView& list, size_t n) {
    // Row 1 is itemArr[0]. Zero must be ruled out first, since n - 1 would wrap around to a huge
    // index; zero and numbers past the end give an empty GameObject.
    return n >= 1 && n <= list.itemArr.size() ? list.itemArr[n - 1]->gameObject : gui::GameObject();
  }
  static std::string RowText(const ListView& list, size_t n, std::string_view path) {
    return std::string(SysUtil::FindPath(Row(list, n), path).Get<gui::Text>().GetText());
  }
  static std::string RowSprite(const ListView& list, size_t n, std::string_view path) {
    return std::string(SysUtil::FindPath(Row(list, n), path).Get<gui::Image>().Sprite());
  }
  static size_t ShownRows(const ListView& list) {
    size_t n = 0;
    // Rows in itemArr may be switched off, so its size is not the number shown. Only the row's own
    // flag is looked at, not its parents'.
    for (const auto& row : list.itemArr) n += row->gameObject.ActiveSelf() ? 1 : 0;
    return n;
  }

  // Journal helpers.
  static std::string White(std::string_view text) {
    // Must match the journal's line to the letter: White("Hi") gives "FloatTextMgr.NewText(Hi, 20,
    // #FFFFFF)".
    return "FloatTextMgr.NewText(" + std::string(text) + ", 20, #FFFFFF)";
  }
  static std::string Red(std::string_view text) {
    return "FloatTextMgr.NewText(" + std::string(text) + ", 20, #FF0000)";
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const std::string& line : t.host.journal.Lines()) {
      // The prefix ends before the text and colour, so white and red notices are both collected,
      // in journal order.
      if (line.starts_with("FloatTextMgr.NewText(")) out.push_back(line);
    }
    return out;
  }
  bool Journaled(std::string_view line) const { return t.host.journal.Contains(line); }
  // Looks the text up in the runtime, so that a test can name a key instead of repeating the
  // wording.
  std::string Text(std::string_view key) const { return std::string(t.runtime.texts.GetText(key)); }
  // Clears only what the host recorded; the runtime, its screens and its player data stay as they
  // are.
  void Forget() {
    t.host.journal.Clear();
    t.host.log.Clear();
    t.host.transport.ClearSent();
  }

  // Has to be declared before rt and send: members are initialised in this order, and both refer
  // to t.
  TestRuntime t;
  Runtime& rt = t.runtime;
  PlayerSender send{t};
};

// A person record as the relation server writes it.
inline stPersion Person(uint64_t id, std::string name, uint16_t rank = 1, uint32_t head = 0,
                        uint8_t bits = 2, uint32_t intimate = 0) {
  stPersion p;
  p.ubase.uiPlayerId = id;
  p.ubase.szName = std::move(name);
  p.ubase.uiRank = rank;
  p.ubase.uiHeadId = head;
  p.ubase.fLongitude = 1;
  p.ubase.fLatitude = 1;
  // The id is written to both halves of the record, so that they describe the same person.
  p.relation.uiPlayerId = id;
  p.relation.uiPersionType = bits;
  p.relation.uiIntimate = intimate;
  return p;
}

}  // namespace orbit::testing
