#pragma once

// A guest's host session on an orbit-server of this process, for the tests of tests/host.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ServerTestSupport.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/host/TcpLink.hpp"
#include "server/admin/OrbitServer.hpp"

namespace orbit::host {

// What the session reports, kept for the test.
struct Events final : SessionObserver {
  void OnInbound(int64_t, Channel, uint16_t, std::span<const uint8_t>) override {}
  void OnHostFrame(int64_t) override {}
  void OnEvent(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// A guest's session on an orbit-server of this process, started.
struct ServedGuest : ::testing::Test {
  void SetUp() override {
    server::ServerOptions options;
    options.dbPath = dir.Path("orbit.db");
    server = std::make_unique<server::OrbitServer>(options, clock, serverLog);
    server->Start();
    SessionOptions session;
    session.guest = {"ann", std::string(64, 'a')};
    session.loginTimeoutMs = 5000;
    using namespace std::chrono_literals;
    TcpTransportOptions tcp{.heartbeat = 1s, .reconnectMin = 20ms, .reconnectMax = 100ms};
    s = std::make_unique<HostSession>(
        session, std::make_unique<TcpLink>("127.0.0.1", server->GamePort(), server->ImPort(),
                                           transportLog, tcp));
    s->SetObserver(&events);
    BeforeStart();
    std::string error;
    ASSERT_TRUE(s->Start(error)) << error;
  }
  void TearDown() override {
    AfterTest();
    s.reset();
  }
  // What a test's fixture does with the session before it starts, and before it goes.
  virtual void BeforeStart() {}
  virtual void AfterTest() {}

  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + testing::kWait;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      s->Pump(20);
    }
    return true;
  }
  bool Click(std::string_view screen, std::string_view path) {
    bool pressed = s->Host().input.Click(screen, path);
    s->Settle();
    return pressed;
  }
  bool Shown(std::string_view screen) const { return s->Host().gui.IsShown(screen); }

  testing::TempDir dir;
  testing::SharedClock clock{1'798'027'200'000};
  testing::SharedLog serverLog;
  testing::SharedLog transportLog;
  std::unique_ptr<server::OrbitServer> server;
  Events events;
  std::unique_ptr<HostSession> s;
};

}  // namespace orbit::host
