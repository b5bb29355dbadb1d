#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit {

// The log as a view of a journal: each line printed is a record of it (LogRecord), and the
// lines are the journal's log view, the input refusals among them. Alone it keeps a journal of
// its own; the headless host's log shares the host's. Tests assert on it and the lobby shell
// prints it.
class CapturedLog final : public Log {
 public:
  CapturedLog() : own_(std::make_unique<HostJournal>()), journal_(*own_) {}
  explicit CapturedLog(HostJournal& journal) : journal_(journal) {}
  void Print(std::string_view line) override { journal_.Log(line); }
  const std::vector<std::string>& Lines() const { return journal_.LogLines(); }
  void Clear() { journal_.ClearLog(); }

 private:
  std::unique_ptr<HostJournal> own_;
  HostJournal& journal_;
};

}  // namespace orbit
