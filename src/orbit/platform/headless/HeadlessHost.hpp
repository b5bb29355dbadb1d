#pragma once

#include <memory>

#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/HeadlessClientConfig.hpp"
#include "orbit/platform/headless/HeadlessEntityManager.hpp"
#include "orbit/platform/headless/HeadlessExpressionMgr.hpp"
#include "orbit/platform/headless/HeadlessGameMgr.hpp"
#include "orbit/platform/headless/HeadlessGlobals.hpp"
#include "orbit/platform/headless/HeadlessGuiManager.hpp"
#include "orbit/platform/headless/HeadlessHostEventDispatcher.hpp"
#include "orbit/platform/headless/HeadlessLanguageMgr.hpp"
#include "orbit/platform/headless/HeadlessLoginData.hpp"
#include "orbit/platform/headless/HeadlessNoticeTextMgr.hpp"
#include "orbit/platform/headless/HeadlessPlayerModel.hpp"
#include "orbit/platform/headless/HeadlessSampleDebuger.hpp"
#include "orbit/platform/headless/HeadlessScreenMask.hpp"
#include "orbit/platform/headless/HeadlessShareUtil.hpp"
#include "orbit/platform/headless/HeadlessTesselMobileManager.hpp"
#include "orbit/platform/headless/HeadlessUIUtil.hpp"
#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"
#include "orbit/platform/headless/InputSimulator.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/platform/services/Host.hpp"
#include "orbit/platform/store/MemoryPreferenceStore.hpp"

namespace orbit {

// The whole host, headless: a manual clock, an in-memory transport and journaling services,
// all recording into one journal, whose log view is the captured log. Owns everything it lends out
// through Services().
class HeadlessHost {
 public:
  HeadlessHost() = default;
  // A host starting on the preference store of an earlier run.
  explicit HeadlessHost(std::shared_ptr<PreferenceStore> store) : preferences(std::move(store)) {}
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Host Services() { return Services(log); }
  // The same services printing to another console (fuzzing and benchmarks keep their own).
  // Handing out the services is the host's start: the settings and the language saved by an
  // earlier run on the same preference store come back now.
  Host Services(Log& console) {
    clientConfig.Attach(preferences);
    language.Attach(preferences);
    return Host{console,       clock,     transport,     language, preferences,  floatText, hudText,
                gameMgr,       player,    entityManager, events,   clientConfig, loginData, mobile,
                expressionMgr, shareUtil, screenMask,    uiUtil,   debuger,      globals,   gui};
  }

  // The same services over another host transport (a host with real sockets).
  Host ServicesOver(HostTransport& link) {
    Host s = Services();
    return Host{s.log,          s.clock,        link,        s.language, s.preferences,
                s.floatTextMgr, s.hudTextMgr,   s.gameMgr,   s.player,   s.entityManager,
                s.events,       s.clientConfig, s.loginData, s.mobile,   s.expressionMgr,
                s.shareUtil,    s.screenMask,   s.uiUtil,    s.debuger,  s.globals,
                s.gui};
  }

  HostJournal journal;       // first: the services below record into it
  CapturedLog log{journal};  // the journal's log view
  ManualClock clock;
  InMemoryTransport transport;
  HeadlessLanguageMgr language{journal};
  // In memory by default; a shell that wants persistence swaps in a FilePreferenceStore
  // before calling Services(). A runtime and the settings keep the store they started on, so
  // a swap while one is alive takes effect at the next Services().
  std::shared_ptr<PreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  HeadlessNoticeTextMgr floatText{journal, NoticeLayer::Floating};
  HeadlessNoticeTextMgr hudText{journal, NoticeLayer::Overlay};
  HeadlessGameMgr gameMgr{journal};
  HeadlessPlayerModel player{journal};
  HeadlessEntityManager entityManager{journal};
  HeadlessHostEventDispatcher events{journal};
  HeadlessClientConfig clientConfig{journal};
  HeadlessLoginData loginData{journal};
  HeadlessTesselMobileManager mobile{journal};
  HeadlessExpressionMgr expressionMgr{journal};
  HeadlessShareUtil shareUtil{journal};
  HeadlessScreenMask screenMask{journal};
  HeadlessUIUtil uiUtil{journal};
  HeadlessSampleDebuger debuger{journal};
  HeadlessGlobals globals;
  HeadlessGuiManager gui{journal, log, clock};
  InputSimulator input{gui, clock, journal};  // what a user does: clicks, typing, the clock
};

}  // namespace orbit
