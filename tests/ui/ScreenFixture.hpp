#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "PlayerSender.hpp"
#include "TestRuntime.hpp"
#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit::testing {

// A fresh runtime on the headless host, with the readings screen tests make of what the host
// shows: texts, visibility and sprites by screen id and path, and the journal since a mark.
struct ScreenFixture : ::testing::Test {
  gui::GameObject Find(std::string_view screen, std::string_view path) const {
    return t.host.input.Find(screen, path);
  }
  std::string TextOf(std::string_view screen, std::string_view path) const {
    return std::string(Find(screen, path).Get<gui::Text>().GetText());
  }
  bool Shown(std::string_view screen, std::string_view path) const {
    return Find(screen, path).ActiveInHierarchy();
  }
  std::string SpriteOf(std::string_view screen, std::string_view path) const {
    return std::string(Find(screen, path).Get<gui::Image>().Sprite());
  }
  float FillOf(std::string_view screen, std::string_view path) const {
    return Find(screen, path).Get<gui::Image>().FillAmount();
  }
  // The journal lines written after the last MarkJournal.
  void MarkJournal() { mark_ = t.host.journal.Lines().size(); }
  std::vector<std::string> JournalSinceMark() const {
    const auto& lines = t.host.journal.Lines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, lines.size())),
            lines.end()};
  }
  // The journal lines since the mark that start with a prefix.
  std::vector<std::string> JournalSinceMark(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : JournalSinceMark()) {
      if (line.starts_with(prefix)) out.push_back(line);
    }
    return out;
  }
  std::string Render() const { return t.host.gui.Render(); }

  // The login server's full avatar data for the player.
  void SendAvatar(const stAvatarInfo& info) { send.SendAvatar(info); }
  // One avatar value changed, from the login server.
  void UpdateAvatar(uint16_t type, uint32_t value) { send.UpdateAvatar(type, value); }
  // The messages of one id the client sent, decoded.
  template <Record T>
  std::vector<T> SentOf(MsgEnum id) const {
    std::vector<T> out;
    for (const Frame& frame : t.host.transport.Sent()) {
      if (frame.id != ToWire(id)) continue;
      T record;
      if (Decode(std::span<const uint8_t>(frame.body), record)) out.push_back(record);
    }
    return out;
  }
  std::string Text(std::string_view key) const { return std::string(t.runtime.texts.GetText(key)); }
  bool Logged(std::string_view line) const {
    const auto& lines = t.host.log.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TestRuntime t;
  PlayerSender send{t};

 private:
  size_t mark_ = 0;
};

}  // namespace orbit::testing
