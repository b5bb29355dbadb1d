#pragma once

// Every decoded record of one message kind that a client runtime's dispatcher fires, kept in
// order until the inbox goes (it drops its subscription then).

#include <vector>

#include "ServerTestSupport.hpp"

namespace orbit::testing {

template <class T>
class Inbox {
 public:
  Inbox(TcpClientRuntime& client, MsgEnum id)
      : client_(client),
        id_(id),
        keeping_(client_.runtime.dispatcher.On(id_, Delegate::Of(&keep_))) {}
  Inbox(const Inbox&) = delete;
  Inbox& operator=(const Inbox&) = delete;

  // Polls the client until at least `n` records have come.
  bool WaitFor(size_t n, std::chrono::milliseconds timeout = kWait) {
    return client_.PollUntil([&] { return got.size() >= n; }, timeout);
  }
  // The next record not yet taken by Next, polling until it has come.
  T Next() {
    size_t n = ++taken_;
    EXPECT_TRUE(WaitFor(n)) << "no msg " << ToWire(id_);
    return got.size() >= n ? got[n - 1] : T{};
  }

  std::vector<T> got;

 private:
  struct Keep {
    std::vector<T>* into;
    void operator()(const T& record) const { into->push_back(record); }
  };
  TcpClientRuntime& client_;
  MsgEnum id_;
  size_t taken_ = 0;
  Keep keep_{&got};
  Subscription keeping_;
};

}  // namespace orbit::testing
