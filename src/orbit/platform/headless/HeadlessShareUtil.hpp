/*
 * Shares nothing: ShareToApp only appends a line to the borrowed journal, which must outlive this
 * object.
 */
#pragma once

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/ShareUtil.hpp"

namespace orbit {

class HeadlessShareUtil final : public ShareUtil {
 public:
  explicit HeadlessShareUtil(HostJournal& journal) : journal_(journal) {}
  void ShareToApp() override { journal_.Call("ShareUtil.ShareToApp"); }

 private:
  HostJournal& journal_;
};

}  // namespace orbit
