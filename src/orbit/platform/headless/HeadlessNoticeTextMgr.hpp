/*
 * Turns notice requests into journal entries and shows nothing. The target is built once from the
 * name given at construction, so several instances can share a journal and still be told apart.
 */
#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

// Journals "FloatTextMgr.NewText(text, 20, #FFFFFF)" under the service's own name.
class HeadlessNoticeTextMgr final : public NoticeTextMgr {
 public:
  HeadlessNoticeTextMgr(HostJournal& journal, std::string name)
      : journal_(journal), target_(std::move(name) + ".NewText") {}

  void NewText(std::string_view text, int size, Color color) override {
    journal_.Call(target_, {text, FormatNumber(size), color.ToHex()});
  }

 private:
  HostJournal& journal_;
  std::string target_;
};

}  // namespace orbit
