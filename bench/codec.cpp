// Codec speed, side by side in one run: for each sample message, a memcpy of its body (the
// floor), a walk over its lengths alone (the floor of any decoder of the format), decoding into a
// fresh and into a reused record, decoding and dispatching to one subscriber through a network
// manager, encoding into a reused writer, and (when protobuf is present) protobuf parsing an
// equivalent schema into a reused message. Every benchmark reports its heap allocations per
// iteration; at the end a table gives the ratios and checks the targets.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "AllocationProbe.hpp"
#include "CodecSamples.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"
#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/MsgEnum.hpp"

#if ORBIT_BENCH_PROTOBUF
#include <google/protobuf/message.h>

#include <stdexcept>

#include "codec_bench.pb.h"
#endif

namespace orbit::bench {
namespace {

// Bytes on a 64-byte boundary: where a body and the memcpy's copy of it start is the same in
// every run, so the copy's speed does not change with where the heap put them.
template <class T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlign{64};
  CacheLineAllocator() = default;
  template <class U>
  explicit CacheLineAllocator(const CacheLineAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlign); }
  bool operator==(const CacheLineAllocator&) const = default;
};
using Bytes = std::vector<uint8_t, CacheLineAllocator<uint8_t>>;

template <Record T>
Bytes EncodeBody(const T& record) {
  BinaryWriter w;
  Encode(w, record);
  return {w.Bytes().begin(), w.Bytes().end()};
}

struct Sample {
  std::string name;
  MsgEnum id;
  Bytes body;
};

void BM_Memcpy(benchmark::State& state, const Sample& s) {
  Bytes copy(s.body.size());
  AllocationProbe probe;
  // The source, destination and size are hidden from the compiler each time, so the copy is a
  // real copy of these bytes every iteration: it can be neither folded nor hoisted.
  for (auto _ : state) {
    const uint8_t* from = s.body.data();
    uint8_t* to = copy.data();
    size_t size = s.body.size();
    benchmark::DoNotOptimize(from);
    benchmark::DoNotOptimize(to);
    benchmark::DoNotOptimize(size);
    std::memcpy(to, from, size);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

template <Record T>
void BM_DecodeFresh(benchmark::State& state, const Sample& s) {
  AllocationProbe probe;
  for (auto _ : state) {
    // Declared inside the loop on purpose: building and destroying the record is part of the time,
    // which is the difference from the reused variant.
    T record;
    bool ok = Decode(s.body, record);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(record);
  }
  probe.Report(state);
}

template <Record T>
void BM_DecodeReused(benchmark::State& state, const Sample& s) {
  T record;
  // This decode proves the body is valid and also warms the record up, so the loop sees only the
  // steady state. SkipWithError does not return; it makes the loop below run zero times and marks
  // the run as failed, and RatioTable then ignores it.
  if (!Decode(s.body, record)) state.SkipWithError("sample does not decode");
  AllocationProbe probe;
  for (auto _ : state) {
    bool ok = Decode(s.body, record);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

// One persistent subscriber that touches the record it is given.
template <Record T>
struct Subscriber {
  // Only compared with null or handed to DoNotOptimize, never read through, so nothing here
  // depends on how long the record lives.
  const T* last = nullptr;
  void Receive(const T& record) { last = &record; }
};

// The inbound path: a network manager over a dispatcher with one subscriber. Nothing logs or
// journals, so nothing grows through the run.
template <Record T>
void BM_DecodeDispatch(benchmark::State& state, const Sample& s) {
  NullLog log;
  LEventDispatcher dispatcher(log);
  InMemoryTransport transport;
  NetManager net(dispatcher, transport, log);
  Subscriber<T> subscriber;
  Subscription subscription = dispatcher.On<&Subscriber<T>::Receive>(s.id, &subscriber);
  {
    BinaryReader warm(s.body);  // the first message makes the reusable record
    net.OnMessage(ToWire(s.id), warm);
  }
  if (subscriber.last == nullptr) state.SkipWithError("sample was not dispatched");
  AllocationProbe probe;
  for (auto _ : state) {
    BinaryReader reader(s.body);
    net.OnMessage(ToWire(s.id), reader);
    benchmark::DoNotOptimize(subscriber.last);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

// Where a decoder of this format cannot go below: only the lengths that say where the next
// field lies (texts, array counts) are read, fixed-size fields are stepped over, nothing is
// stored. A row's text length decides where the next row starts, so each text is a load that
// waits for the one before it; a decode does its copies in the shadow of this chain at best.
template <class T>
const uint8_t* WalkLengths(const uint8_t* pos) {
  if constexpr (codec::kFixed<T>) {
    return pos + codec::Wire<T>::kFixedSize;
  } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value) {
    ReadCursor c{pos, nullptr};
    uint16_t n;
    c.GetUnchecked(n);
    if constexpr (std::is_same_v<T, std::string>) {
      return c.pos + n;
    } else {
      for (uint16_t i = 0; i < n; ++i) c.pos = WalkLengths<typename T::value_type>(c.pos);
      return c.pos;
    }
  } else {
    ForEachField<T>([&](const auto& field) {
      pos = WalkLengths<typename std::remove_cvref_t<decltype(field)>::Type>(pos);
    });
    return pos;
  }
}

template <Record T>
void BM_WalkLengths(benchmark::State& state, const Sample& s) {
  if (WalkLengths<T>(s.body.data()) != s.body.data() + s.body.size()) {
    state.SkipWithError("the walk does not end at the end of the body");
  }
  AllocationProbe probe;
  for (auto _ : state) {
    const uint8_t* end = WalkLengths<T>(s.body.data());
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

template <Record T>
void BM_EncodeReused(benchmark::State& state, const T& record) {
  BinaryWriter writer;
  // Grows the buffer to the size this record needs before counting starts; the loop then writes
  // the same bytes again.
  Encode(writer, record);
  AllocationProbe probe;
  for (auto _ : state) {
    // Without this, each pass would append to the last one and the buffer would keep growing.
    writer.Clear();
    Encode(writer, record);
    benchmark::DoNotOptimize(writer.Bytes().data());
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

#if ORBIT_BENCH_PROTOBUF

namespace pb = google::protobuf;

// Fills a protobuf message from a record through the record's own field list, so the two
// schemas cannot drift apart silently: a member the proto lacks stops the benchmark.
template <Record T>
void FillProto(const T& record, pb::Message& message) {
  // The fields are set through protobuf's reflection, so one template serves every schema. Nested
  // records and vector elements recurse with their own descriptor. A proto field with no matching
  // record member simply keeps its default.
  const pb::Descriptor* descriptor = message.GetDescriptor();
  const pb::Reflection* reflection = message.GetReflection();
  ForEachField<T>([&](const auto& field) {
    using M = typename std::remove_cvref_t<decltype(field)>::Type;
    // Leading underscores are dropped for the lookup only, so a member "_id" is matched with the
    // proto field "id", while the error below reports the name as the record spells it.
    std::string_view name = field.name;
    while (name.starts_with('_')) name.remove_prefix(1);
    const pb::FieldDescriptor* f = descriptor->FindFieldByName(std::string(name));
    if (f == nullptr) throw std::logic_error("proto lacks field " + std::string(field.name));
    const M& value = record.*(field.member);
    // Elements must themselves be records: each fills a newly added submessage, and a vector of
    // plain numbers would not compile here.
    if constexpr (IsVector<M>::value) {
      for (const auto& element : value) FillProto(element, *reflection->AddMessage(&message, f));
    } else if constexpr (Record<M>) {
      FillProto(value, *reflection->MutableMessage(&message, f));
    } else if constexpr (std::is_same_v<M, std::string>) {
      reflection->SetString(&message, f, value);
    } else if constexpr (std::is_same_v<M, float>) {
      // Must be tested before the signed branch, because std::is_signed_v is true for float: 1.5
      // would otherwise go to SetInt32 and arrive as 1.
      reflection->SetFloat(&message, f, value);
    } else if constexpr (std::is_same_v<M, uint64_t>) {
      // Tested ahead of the general cases because the final branch would cut the value to 32 bits,
      // turning 4294967301 into 5.
      reflection->SetUInt64(&message, f, value);
    } else if constexpr (std::is_signed_v<M>) {
      reflection->SetInt32(&message, f, value);
    } else {
      reflection->SetUInt32(&message, f, value);
    }
  });
}

template <class Proto>
void BM_ProtobufReused(benchmark::State& state, const std::string& body) {
  Proto message;
  if (!message.ParseFromString(body)) state.SkipWithError("protobuf sample does not parse");
  AllocationProbe probe;
  for (auto _ : state) {
    // Parsing clears the message first, but a cleared protobuf message keeps memory it can use
    // again, which makes this comparable to decoding into a reused record.
    bool ok = message.ParseFromArray(body.data(), static_cast<int>(body.size()));
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  probe.Report(state);
}

#endif

// Registers the benchmarks of one sample; they share the sample through their captures.
template <Record T, class Proto>
void AddSample(const std::string& name, MsgEnum id, T record) {
  auto sample = std::make_shared<const Sample>(Sample{name, id, EncodeBody(record)});
  auto kept = std::make_shared<const T>(std::move(record));
  auto add = [&](const char* kind, void (*fn)(benchmark::State&, const Sample&)) {
    benchmark::RegisterBenchmark((name + "/" + kind).c_str(), [sample,
                                                               fn](benchmark::State& state) {
      fn(state, *sample);
    })->Unit(benchmark::kNanosecond);
  };
  add("memcpy", BM_Memcpy);
  add("walk_lengths", BM_WalkLengths<T>);
  add("decode_fresh", BM_DecodeFresh<T>);
  add("decode_reused", BM_DecodeReused<T>);
  add("decode_dispatch", BM_DecodeDispatch<T>);
  benchmark::RegisterBenchmark((name + "/encode_reused").c_str(), [kept](benchmark::State& state) {
    BM_EncodeReused(state, *kept);
  })->Unit(benchmark::kNanosecond);
#if ORBIT_BENCH_PROTOBUF
  Proto proto;
  FillProto(*kept, proto);
  auto protoBody = std::make_shared<std::string>();
  proto.SerializeToString(protoBody.get());
  benchmark::RegisterBenchmark((name + "/protobuf_reused").c_str(), [protoBody](
                                                                        benchmark::State& state) {
    BM_ProtobufReused<Proto>(state, *protoBody);
  })->Unit(benchmark::kNanosecond);
#endif
}

// The console output, then the ratio table and the targets, from the same run's figures (the
// median when the run repeats).
class RatioTable final : public benchmark::ConsoleReporter {
 public:
  explicit RatioTable(std::vector<std::pair<std::string, double>> samples)
      : samples_(std::move(samples)) {}

  // Stores one figure per benchmark. Failed runs and aggregates other than the median are passed
  // over, and a median is never replaced by a single repetition. With repetitions of 10, 12 and 30
  // ns the figure ends as the median, 12; without repetitions it is the lone run's time.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // The run name carries no aggregate suffix, so a median lands on the same key as its
      // repetitions.
      Figure& f = figures_[run.run_name.str()];
      if (f.fromMedian && !median) continue;
      // In the unit chosen at registration, which is nanoseconds for every benchmark here.
      f.ns = run.GetAdjustedRealTime();
      auto it = run.counters.find("allocs");
      f.allocs = it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
      f.fromMedian = median;
      f.present = true;
    }
  }

  // The ratios need figures from several benchmarks, so the table waits until all of them have
  // run.
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintTable();
  }

 private:
  struct Figure {
    double ns = 0;
    double allocs = 0;
    bool fromMedian = false;
    bool present = false;
  };

  // A benchmark that was filtered out or failed gives a default Figure, whose `present` is false.
  Figure Get(const std::string& sample, const char* kind) const {
    auto it = figures_.find(sample + "/" + kind);
    return it == figures_.end() ? Figure{} : it->second;
  }

  void PrintTable() {
    std::printf(
        "\n| message | memcpy ns | length walk / memcpy | decode fresh ns | decode reused ns | "
        "reused / memcpy | decode+dispatch ns | encode reused ns | protobuf reused ns | "
        "protobuf / reused | allocs fresh / reused / dispatch / encode |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& [name, limit] : samples_) {
      Figure copy = Get(name, "memcpy"), fresh = Get(name, "decode_fresh"),
             reused = Get(name, "decode_reused"), dispatch = Get(name, "decode_dispatch"),
             encode = Get(name, "encode_reused"), proto = Get(name, "protobuf_reused"),
             walk = Get(name, "walk_lengths");
      if (!copy.present || !reused.present) continue;
      std::string walkRatio = walk.present ? Fixed(walk.ns / copy.ns, 2) + "x" : "-";
      std::string protoNs = proto.present ? Fixed(proto.ns, 1) : "-";
      std::string protoRatio = proto.present ? Fixed(proto.ns / reused.ns, 1) + "x" : "-";
      std::printf(
          "| %s | %.1f | %s | %.1f | %.1f | %.2fx | %.1f | %.1f | %s | %s | %s / %s / %s / %s |\n",
          name.c_str(), copy.ns, walkRatio.c_str(), fresh.ns, reused.ns, reused.ns / copy.ns,
          dispatch.ns, encode.ns, protoNs.c_str(), protoRatio.c_str(),
          Fixed(fresh.allocs, 1).c_str(), Fixed(reused.allocs, 1).c_str(),
          Fixed(dispatch.allocs, 1).c_str(), Fixed(encode.allocs, 1).c_str());
    }
    std::printf("\nTargets:\n");
    for (const auto& [name, limit] : samples_) {
      Figure copy = Get(name, "memcpy"), reused = Get(name, "decode_reused"),
             encode = Get(name, "encode_reused"), proto = Get(name, "protobuf_reused");
      if (!copy.present || !reused.present) continue;
      Check(name, "decode reused <= " + Fixed(limit, 0) + "x memcpy",
            Fixed(reused.ns / copy.ns, 2) + "x", reused.ns <= limit * copy.ns);
      if (proto.present) {
        Check(name, ">= 12x faster than protobuf", Fixed(proto.ns / reused.ns, 1) + "x",
              proto.ns >= 12 * reused.ns);
      } else {
        std::printf("  %-8s >= 12x faster than protobuf: skipped (built without protobuf)\n",
                    name.c_str());
      }
      Check(name, "0 allocations decoding reused", Fixed(reused.allocs, 2), reused.allocs == 0);
      Check(name, "0 allocations encoding reused", Fixed(encode.allocs, 2), encode.allocs == 0);
      Check(name, "encode no slower than decode",
            Fixed(encode.ns, 1) + " vs " + Fixed(reused.ns, 1) + " ns", encode.ns <= reused.ns);
    }
  }

  // Only prints the verdict; a missed target does not change the program's exit code.
  static void Check(const std::string& sample, const std::string& what, const std::string& got,
                    bool met) {
    std::printf("  %-8s %s: %s, %s\n", sample.c_str(), what.c_str(), got.c_str(),
                met ? "met" : "MISSED");
  }
  static std::string Fixed(double v, int digits) {
    // snprintf cuts off anything longer than the buffer, and the result is returned as a string
    // that owns its characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
  }

  std::vector<std::pair<std::string, double>> samples_;  // name, decode-reused limit
  // Keyed by "sample/kind", as registered in AddSample.
  std::map<std::string, Figure> figures_;
};

#if ORBIT_BENCH_PROTOBUF
using ProtoAvatar = orbit_bench::L2CSendAvatarInfo;
using ProtoRankList = orbit_bench::L2CAckRankListResult;
using ProtoRelationPage = orbit_bench::R2CAckRelationPageResult;
#else
using ProtoAvatar = void;
using ProtoRankList = void;
using ProtoRelationPage = void;
#endif

}  // namespace
}  // namespace orbit::bench

int main(int argc, char** argv) {
  using namespace orbit;
  using namespace orbit::bench;
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows, so whatever is left is a mistake and stops
  // the program before any work.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  AddSample<L2CSendAvatarInfo, ProtoAvatar>("avatar", MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO,
                                            SampleAvatarInfo());
  AddSample<L2CAckRankListResult, ProtoRankList>(
      "ranklist", MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, SampleRankList());
  AddSample<R2CAckRelationPageResult, ProtoRelationPage>(
      "relation", MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, SampleRelationPage());
  // These names must equal those given to AddSample above, or the sample is silently left out of
  // the table and the targets.
  RatioTable table({{"avatar", 2.0}, {"ranklist", 4.0}, {"relation", 4.0}});
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
