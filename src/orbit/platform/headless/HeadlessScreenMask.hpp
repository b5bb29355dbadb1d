/*
 * Journals each Show and HideEx and keeps the latest one in a flag. Nothing is counted, so a
 * single HideEx clears the flag after several Shows.
 */
#pragma once

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/ScreenMask.hpp"

namespace orbit {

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

  bool shown = false;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
