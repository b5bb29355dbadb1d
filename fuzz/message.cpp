// One inbound decoder at a time, through the whole dispatch path of a runtime that is reused
// across inputs and rebuilt every kRebuildEvery of them (a fresh runtime per input spends
// nearly all its time starting up), or sooner once its state has grown past kRebuildAbove: a
// client that holds a thousand inputs' worth of items sorts them all on every message, and
// the inventory decoder ran at a fifteenth of its speed on such a runtime.
//
// ORBIT_FUZZ_MESSAGE names the decoder (a MsgEnum name or a decimal identifier); each input
// is then one body. Without it, as when CTest replays fuzz/corpus/message, the first two bytes
// of an input are the identifier (little-endian) and the rest is the body.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CheckedRuntime.hpp"
#include "DefaultFlags.hpp"

namespace {

constexpr size_t kRebuildEvery = 1000;
// Growth faster than about 9 bytes per body byte still trips the state bound before this
// (the unlock list's 11 did at about 470 KB).
constexpr size_t kRebuildAbove = 1024 * 1024;

bool gFixed = false;
uint16_t gId = 0;
std::unique_ptr<orbit::fuzz::CheckedRuntime> gRuntime;
size_t gInputs = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The reused runtime keeps what a message adds (a new item, a relation) until the rebuild,
  // so libFuzzer sees more allocations than frees for such an input and runs it a second time
  // to look for a leak; the second run adds nothing, so it never gives up and every growing
  // input runs twice (an eighth of the time of the inventory decoders). Leaks are still found:
  // LeakSanitizer checks the whole process when it exits, and the replay under the asan
  // preset runs every kept input through runtimes that are all destroyed.
  orbit::fuzz::AddDefaultFlags(argc, argv, {orbit::fuzz::kDefaultTimeout, "-detect_leaks=0"});
  if (const char* name = std::getenv("ORBIT_FUZZ_MESSAGE"); name != nullptr && name[0] != '\0') {
    if (!orbit::fuzz::ResolveMessage(name, gId)) {
      std::fprintf(stderr, "ORBIT_FUZZ_MESSAGE=%s names no row of the message table\n", name);
      std::exit(2);
    }
    gFixed = true;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint16_t id = gId;
  if (!gFixed) {
    if (size < 2) return 0;
    id = static_cast<uint16_t>(data[0] | (data[1] << 8));
    data += 2;
    size -= 2;
  }
  if (gInputs++ % kRebuildEvery == 0 || gRuntime->StateBytes() > kRebuildAbove) {
    gRuntime.reset();
    gRuntime = std::make_unique<orbit::fuzz::CheckedRuntime>();
  }
  gRuntime->Dispatch(id, {data, size});
  return 0;
}
