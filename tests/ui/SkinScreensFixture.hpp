#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PlayerSender.hpp"
#include "TestRuntime.hpp"
#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit::testing {

// A fresh runtime driven as the host and the user drive it: screens opened through UIManager,
// server answers encoded through the in-memory transport, presses through the input simulator,
// host frames for sprite loads. Reads back the widget tree, the journal and what was sent.
struct SkinScreens : ::testing::Test {
  TestRuntime t;
  Runtime& rt = t.runtime;
  PlayerSender send{t};

  struct Avatar {
    uint16_t level = 1;
    uint32_t cups = 0;
    uint32_t gold = 0;
    uint32_t diamond = 0;
    uint32_t head = 0;
  };
  void SendAvatar(const Avatar& a) {
    stAvatarInfo info;
    info.uiPlayerId = 7;
    info.szPlayerName = "Nova";
    info.uiPlayerLevel = a.level;
    info.uiCupNum = a.cups;
    info.uiGoldCoin = a.gold;
    info.uiDiamond = a.diamond;
    info.uiHeadId = a.head;
    send.SendAvatar(info);
  }
  void UpdateAvatar(uint16_t type, uint32_t value) { send.UpdateAvatar(type, value); }
  void SendItems(std::vector<stItemInfo> items) { send.SendItems(std::move(items)); }
  void UpdateItems(std::vector<stItemInfo> items) { send.UpdateItems(std::move(items)); }

  bool Click(std::string_view screen, std::string_view path) {
    return t.host.input.Click(screen, path);
  }
  // A press on a row the user sees, found by the row itself: rows are clones named alike, so a
  // path names only the first.
  static bool Press(gui::GameObject row) {
    if (!row.ActiveInHierarchy() || !row.Has(gui::ComponentKind::Button)) return false;
    row.Get<gui::Button>().Click();
    return true;
  }
  // One host frame: the sprite loads asked for so far complete.
  void Frame() { t.host.input.Tick(); }

  gui::GameObject At(std::string_view screen, std::string_view path) const {
    return t.host.input.Find(screen, path);
  }
  static gui::GameObject Below(gui::GameObject root, std::string_view path) {
    return SysUtil::FindPath(root, path);
  }
  static std::string TextOf(gui::GameObject object) {
    return std::string(object.Get<gui::Text>().GetText());
  }
  static std::string SpriteOf(gui::GameObject object) {
    return std::string(object.Get<gui::Image>().Sprite());
  }
  static bool Visible(gui::GameObject object) { return object.ActiveInHierarchy(); }
  std::string TextAt(std::string_view screen, std::string_view path) const {
    return TextOf(At(screen, path));
  }
  bool VisibleAt(std::string_view screen, std::string_view path) const {
    return Visible(At(screen, path));
  }

  std::string Text(std::string_view key) const { return std::string(rt.texts.GetText(key)); }
  std::string Notice(std::string_view key) const {
    return "FloatTextMgr.NewText(" + Text(key) + ", 20, #FFFFFF)";
  }
  bool Journal(std::string_view line) const { return t.host.journal.Contains(line); }
  size_t JournalCount(std::string_view line) const {
    size_t n = 0;
    for (const std::string& l : t.host.journal.Lines()) n += l == line ? 1 : 0;
    return n;
  }
  bool Logged(std::string_view line) const {
    for (const std::string& l : t.host.log.Lines()) {
      if (l == line) return true;
    }
    return false;
  }
  void Forget() {
    t.host.journal.Clear();
    t.host.log.Clear();
    t.host.transport.ClearSent();
  }

  // Every message of one kind the client sent, decoded back into records.
  template <Record T>
  std::vector<T> Sent(MsgEnum id) const {
    std::vector<T> out;
    for (const orbit::Frame& frame : t.host.transport.Sent()) {
      if (frame.id != ToWire(id)) continue;
      T record;
      EXPECT_TRUE(Decode(std::span<const uint8_t>(frame.body), record));
      out.push_back(record);
    }
    return out;
  }
  size_t SentCount() const { return t.host.transport.Sent().size(); }

  // The rows of a list that are shown, in order.
  template <class Row>
  static std::vector<Row*> ShownRows(ListView& list) {
    std::vector<Row*> rows;
    for (auto& row : list.itemArr) {
      if (row->gameObject.ActiveSelf()) rows.push_back(static_cast<Row*>(row.get()));
    }
    return rows;
  }

  std::string Render() const { return t.host.gui.Render(); }
};

}  // namespace orbit::testing
