#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"

namespace orbit {

// Journals each notice of its layer (a NoticeRecord; in the text journal
// "FloatTextMgr.NewText(text, 20, #FFFFFF)" under the service's own name).
class HeadlessNoticeTextMgr final : public NoticeTextMgr {
 public:
  HeadlessNoticeTextMgr(HostJournal& journal, NoticeLayer layer)
      : journal_(journal), layer_(layer) {}

  void NewText(std::string_view text, int size, Color color) override {
    journal_.Add(NoticeRecord{layer_, std::string(text), size, color});
  }

 private:
  HostJournal& journal_;
  NoticeLayer layer_;
};

}  // namespace orbit
