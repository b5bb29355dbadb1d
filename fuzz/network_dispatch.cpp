// Feeds (identifier, body) frames (support/Frames.hpp) to NetworkDispatch of a fresh runtime,
// so a sequence of messages within one input replays exactly. Every frame passes the checks of
// CheckedRuntime: one outcome, an exact re-encoding, the allocation cap and the state bound.

#include "CheckedRuntime.hpp"
#include "DefaultFlags.hpp"
#include "Frames.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  orbit::fuzz::AddDefaultFlags(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbit::fuzz;
  CheckedRuntime runtime;
  FrameReader frames({data, size});
  InputFrame frame;
  while (frames.Next(frame)) runtime.Dispatch(frame.id, frame.body);
  return 0;
}
