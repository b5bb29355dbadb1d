/*
 * Turns a key back into text by which of its three states it holds.
 */
#include "orbit/tables/TableKey.hpp"

#include "orbit/text/NumberText.hpp"

namespace orbit {

void TableKey::AppendTo(std::string& out) const {
  if (Valid()) {
    AppendInteger(out, value_);
  } else if (Wide()) {
    // The cast restores the unsigned id: 2^64-1, held as -1, prints as 18446744073709551615.
    AppendUnsigned(out, static_cast<uint64_t>(value_));
  } else {
    out.append(Text());
  }
}

}  // namespace orbit
