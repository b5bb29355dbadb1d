#include "orbit/config/TableKey.hpp"

#include "orbit/util/TextFormat.hpp"

namespace orbit {

void TableKey::AppendTo(std::string& out) const {
  if (valid_) {
    AppendInteger(out, value_);
  } else if (wide_) {
    AppendUnsigned(out, static_cast<uint64_t>(value_));
  } else {
    out.append(text_);
  }
}

}  // namespace orbit
