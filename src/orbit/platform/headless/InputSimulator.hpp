#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/headless/HostJournal.hpp"

namespace orbit {

class HeadlessGuiManager;
class ManualClock;

// What a user does to the headless host, for tests and the lobby shell. A widget is named by
// its screen id and a "|" path below the screen's root (empty for the root); only a widget the
// user can see can be used. A refused action returns false and journals why (a RefusalRecord
// with its typed reason; the log shows it as "input: ...").
class InputSimulator {
 public:
  InputSimulator(HeadlessGuiManager& gui, ManualClock& clock, HostJournal& journal)
      : gui_(gui), clock_(clock), journal_(journal) {}

  // Presses a button, or a toggle (which flips, except a chosen toggle of a group).
  bool Click(std::string_view screenId, std::string_view path);
  bool SetToggle(std::string_view screenId, std::string_view path, bool on);
  bool SetSlider(std::string_view screenId, std::string_view path, float value);
  bool Type(std::string_view screenId, std::string_view path, std::string_view text);
  bool ConfirmDialog();
  bool CancelDialog();
  // Moves the clock on, then runs one host frame (sprite loads, timers).
  void Advance(int64_t ms);
  void Tick();

  // The widget a path names, absent when it does not exist. Each name is looked for as the
  // screens' SysUtil.FindPath looks; "Name[N]" instead takes the Nth direct child of that name
  // (from 1, hidden ones counted), which is how a user reaches the second of a list's rows.
  gui::GameObject Find(std::string_view screenId, std::string_view path) const;
  // The "[N]" form of a child's name when a sibling before or after it has the same name, else
  // its plain name.
  static std::string PathName(gui::GameObject child);

 private:
  gui::GameObject Reachable(std::string_view screenId, std::string_view path,
                            gui::ComponentKind kind);
  bool Refuse(std::string_view screenId, std::string_view path, InputRefusal reason,
              std::string_view detail = {});

  HeadlessGuiManager& gui_;
  ManualClock& clock_;
  HostJournal& journal_;
};

}  // namespace orbit
