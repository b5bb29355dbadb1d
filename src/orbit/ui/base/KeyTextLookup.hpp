#pragma once

#include "orbit/util/TextLookup.hpp"

namespace orbit {

// Texts before the design tables are wired in: every key stands for itself, as a key without a
// row does.
class KeyTextLookup final : public TextLookup {
 public:
  std::string_view GetText(TextKey key) const override { return KeepMissing(key.view()); }
};

}  // namespace orbit
