// Compiled alone by the protocol tests (Layer.cmake): with ORBIT_PROBE_LIST 0 the field lists
// name every member and the file compiles; 1 and 2 each leave one member out, which must stop
// the build with the field list's own message.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/reflect/FieldList.hpp"

namespace orbit {

struct ProbeInner {
  uint32_t x = 0;
  uint32_t y = 0;
};
ORBIT_FIELDS(ProbeInner, x, y)

struct ProbeRecord {
  uint64_t id = 0;
  std::string name;
  ProbeInner at{};
  float f = 0.0f;
  std::vector<ProbeInner> list;
};

#if ORBIT_PROBE_LIST == 0
ORBIT_FIELDS(ProbeRecord, id, name, at, f, list)
#elif ORBIT_PROBE_LIST == 1
ORBIT_FIELDS(ProbeRecord, id, name, at, f)  // the last member left out
#else
ORBIT_FIELDS(ProbeRecord, id, name, f, list)  // a nested record left out
#endif

}  // namespace orbit

int main() {
  return orbit::ProbeRecord{} == orbit::ProbeRecord{} ? 0 : 1;
}
