// The dispatcher's cost beside the plain code it replaces: firing by identifier to 1, 8 and 32
// subscribers against a loop over as many std::function objects calling the same method, firing
// by event name against the same loop found by name in an unordered_map, and the inbound path
// (decode and dispatch of a 6-byte update) against the same decode alone, through the same
// codec entry, on bytes the compiler cannot see. Every benchmark reports its heap allocations
// per iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AllocationProbe.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"
#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit::bench {
namespace {

constexpr MsgEnum kId = MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO;

// The work every subscriber does, the same behind both mechanisms.
struct Subscriber {
  int64_t sum = 0;
  void Receive(const int& value) { sum += value; }
};

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<Subscriber> subscribers(static_cast<size_t>(state.range(0)));
  std::vector<std::function<void(const int&)>> loop;
  for (Subscriber& s : subscribers) loop.emplace_back([&s](const int& v) { s.Receive(v); });
  int value = 1;
  AllocationProbe probe;
  for (auto _ : state) {
    for (const auto& f : loop) f(value);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(8)->Arg(32);

// A transparent hash, so a lookup by std::string_view makes no std::string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Firing by name without the dispatcher: the loop's list found by its name in a hash map of a
// few dozen names (as many as the screens fire), then the loop.
void BM_MapFunctionLoop(benchmark::State& state) {
  std::vector<Subscriber> subscribers(static_cast<size_t>(state.range(0)));
  std::unordered_map<std::string, std::vector<std::function<void(const int&)>>, TextHash,
                     std::equal_to<>>
      byName;
  for (int i = 0; i < 48; ++i) byName["UIScreen_Event" + std::to_string(i)];
  auto& loop = byName["UIShop_OpenOrClose"];
  for (Subscriber& s : subscribers) loop.emplace_back([&s](const int& v) { s.Receive(v); });
  std::string_view name = "UIShop_OpenOrClose";
  int value = 1;
  AllocationProbe probe;
  for (auto _ : state) {
    benchmark::DoNotOptimize(name);
    auto it = byName.find(name);
    for (const auto& f : it->second) f(value);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}
BENCHMARK(BM_MapFunctionLoop)->Arg(1)->Arg(8)->Arg(32);

// Fires through `fire`, which names the key as a caller writes it.
template <class FireFn>
void Fire(benchmark::State& state, EventKey key, FireFn fire) {
  NullLog log;
  LEventDispatcher dispatcher(log);
  std::vector<Subscriber> subscribers(static_cast<size_t>(state.range(0)));
  Subscriptions subscriptions;
  for (Subscriber& s : subscribers) subscriptions.Add(dispatcher.On<&Subscriber::Receive>(key, &s));
  int value = 1;
  fire(dispatcher, value);
  AllocationProbe probe;
  for (auto _ : state) {
    fire(dispatcher, value);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
  if (subscribers.back().sum != static_cast<int64_t>(state.iterations()) + 1) {
    state.SkipWithError("a subscriber missed a firing");
  }
}

void BM_FireById(benchmark::State& state) {
  Fire(state, kId, [](LEventDispatcher& d, const int& v) { d.Fire(kId, v); });
}
BENCHMARK(BM_FireById)->Arg(1)->Arg(8)->Arg(32);

void BM_FireByName(benchmark::State& state) {
  Fire(state, "UIShop_OpenOrClose",
       [](LEventDispatcher& d, const int& v) { d.Fire("UIShop_OpenOrClose", v); });
}
BENCHMARK(BM_FireByName)->Arg(1)->Arg(8)->Arg(32);

std::vector<uint8_t> UpdateBody() {
  BinaryWriter w;
  Encode(w, L2CUpdateAvatarInfo{7, 1234});
  return {w.Bytes().begin(), w.Bytes().end()};
}

// The base of the inbound path: the decode the network manager calls (the message table's codec
// entry, through its function pointer) into a reused record, on a body whose address and size
// the compiler cannot see, so it can neither fold the decode nor hoist it out of the loop.
void BM_DecodeUpdate(benchmark::State& state) {
  std::vector<uint8_t> body = UpdateBody();
  const CodecEntry* entry = gMessageTable().Find(ToWire(kId));
  if (entry == nullptr) {
    state.SkipWithError("no codec entry");
    return;
  }
  L2CUpdateAvatarInfo record;
  AllocationProbe probe;
  for (auto _ : state) {
    const uint8_t* pos = body.data();
    size_t size = body.size();
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(size);
    DecodeEnd read = entry->decode(pos, pos + size, &record);
    benchmark::DoNotOptimize(read);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
  if (record.uiValue != 1234) state.SkipWithError("the update did not decode");
}
BENCHMARK(BM_DecodeUpdate);

struct UpdateSubscriber {
  uint32_t last = 0;
  void Receive(const L2CUpdateAvatarInfo& update) { last = update.uiValue; }
};

// The inbound path alone: a network manager over a dispatcher with one subscriber; nothing
// logs or journals, so nothing grows through the run.
void BM_DecodeDispatchUpdate(benchmark::State& state) {
  std::vector<uint8_t> body = UpdateBody();
  NullLog log;
  LEventDispatcher dispatcher(log);
  InMemoryTransport transport;
  NetManager net(dispatcher, transport, log);
  UpdateSubscriber subscriber;
  Subscription subscription = dispatcher.On<&UpdateSubscriber::Receive>(kId, &subscriber);
  {
    BinaryReader warm(body);  // the first message makes the reusable record
    net.OnMessage(ToWire(kId), warm);
  }
  if (subscriber.last != 1234) state.SkipWithError("the update was not dispatched");
  AllocationProbe probe;
  for (auto _ : state) {
    BinaryReader reader(body);
    net.OnMessage(ToWire(kId), reader);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}
BENCHMARK(BM_DecodeDispatchUpdate);

}  // namespace
}  // namespace orbit::bench

BENCHMARK_MAIN();
