#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class GOHelper;
class TextLookup;
struct RankCupRow;

// A rank tier as the ranking, profile and relation screens draw it: the tier's name, its icon
// and up to five stars, bound below one object ("RankName", "RankIcon", "Stars|Star1".."Star5").
class RankView {
 public:
  static constexpr int kStars = 5;

  void Bind(GOHelper& helper, gui::GameObject tier);

  // Name, small icon and stars of the tier's own atlas. No tier row keeps what was shown.
  void Show(const RankCupRow* row, const TextLookup& texts);
  // A row that has no tier (its rank is no tier key): no name, no icon, no stars, so a reused
  // row keeps nothing of the previous player's.
  void ShowNone();
  // With a count above 0 the star group shows stars 1 to count bright and the rest dark;
  // with 0 the group is hidden.
  void ShowStars(int32_t count, std::string_view atlas);
  // Stars drawn one by one, for screens whose stars have no group of their own: with a count
  // above 0 stars 1 to count bright and the rest dark, with 0 every star hidden.
  static void ShowStarRow(std::span<UIImage> row, int32_t count, std::string_view atlas);

  // The atlas of the bright and dark star sprites outside a tier's own atlas.
  static constexpr std::string_view kStarAtlas = "Assets/ABRes/UI/Common/Texture/rank";

  // This week's trophy change: "+5" green, "-3" red, "0" white.
  static void ShowWeekChange(gui::Text text, int32_t change);

  gui::Text name;
  UIImage icon;
  gui::GameObject starGroup;
  std::array<UIImage, kStars> stars;
};

}  // namespace orbit
