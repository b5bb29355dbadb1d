/*
 * Writes the number only for a valid key, since otherwise value_ names no id.
 */
#include "orbit/config/TableKey.hpp"

#include "orbit/util/TextFormat.hpp"

namespace orbit {

void TableKey::AppendTo(std::string& out) const {
  if (Valid()) {
    AppendInteger(out, value_);
  } else {
    out.append(Text());
  }
}

}  // namespace orbit
