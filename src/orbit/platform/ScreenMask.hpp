/*
 * Records each mask request in the journal and mirrors the latest one in a flag.
 */
#pragma once

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's wait mask over the screens.
class ScreenMask {
 public:
  virtual ~ScreenMask() = default;
  virtual void Show() = 0;
  virtual void HideEx() = 0;
};

class HeadlessScreenMask final : public ScreenMask {
 public:
  explicit HeadlessScreenMask(HostJournal& journal) : journal_(journal) {}
  void Show() override {
    journal_.Call("ScreenMask.Show");
    shown = true;
  }
  void HideEx() override {
    journal_.Call("ScreenMask.HideEx");
    shown = false;
  }

  // One flag, not a count: after two Show calls a single HideEx already makes it false.
  bool shown = false;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
