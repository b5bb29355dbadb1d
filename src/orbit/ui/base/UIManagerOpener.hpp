#pragma once

#include <string_view>

#include "orbit/data/ScreenOpener.hpp"

namespace orbit {

class UIManager;

// The screen manager as the player manager opens screens. A runtime member made before the
// managers: it holds the screen manager, made after them, by its own class, so the manager gets
// its seam at construction. It takes the manager's address (the manager is not built yet) and
// opens through it only once the runtime is complete.
class UIManagerOpener final : public ScreenOpener {
 public:
  explicit UIManagerOpener(UIManager* ui);
  void Open(std::string_view screenId) override;

 private:
  UIManager& ui_;
};

}  // namespace orbit
