#pragma once

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit::host {

// Records each event the runtime's dispatcher fires by name, with its value, in the host's
// journal (an EventRecord). Message identifiers are left out: the session journals the
// messages themselves as they arrive.
class EventJournal final : public LEventDispatcher::FireObserver {
 public:
  void Attach(HostJournal* journal) { journal_ = journal; }
  void OnFire(EventKey key, EventArg arg) override;
  // The value a firing carried, as the journal keeps it.
  static EventValue ValueOf(const EventArg& arg);

 private:
  HostJournal* journal_ = nullptr;
};

}  // namespace orbit::host
