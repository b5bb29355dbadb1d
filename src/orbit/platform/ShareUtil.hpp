#pragma once

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// Shares the player's link to other apps.
class ShareUtil {
 public:
  virtual ~ShareUtil() = default;
  virtual void ShareToApp() = 0;
};

class HeadlessShareUtil final : public ShareUtil {
 public:
  explicit HeadlessShareUtil(HostJournal& journal) : journal_(journal) {}
  void ShareToApp() override { journal_.Call("ShareUtil.ShareToApp"); }

 private:
  HostJournal& journal_;
};

}  // namespace orbit
