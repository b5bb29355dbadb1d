/*
 * Shows a rank tier as a name, an icon and a row of stars, and formats a weekly change. The
 * widgets must be bound before a tier is shown or cleared; the star row and the weekly change work
 * on widgets passed in, so they need no binding.
 */
#include "orbit/ui/RankView.hpp"

#include <string>

#include "orbit/platform/services/Color.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/GOHelper.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

namespace {

constexpr Color kGreen{0, 255, 0, 255};

}  // namespace

void RankView::Bind(GOHelper& helper, gui::GameObject tier) {
  name = helper.GetObject(tier, "RankName").Get<gui::Text>();
  icon = UIImage(helper.GetObject(tier, "RankIcon").Get<gui::Image>(), helper.Gui());
  starGroup = helper.GetObject(tier, "Stars");
  for (int i = 0; i < kStars; ++i) {
    // Star objects are numbered from 1, so slot 0 binds "Stars|Star1".
    std::string path = "Stars|Star" + std::to_string(i + 1);
    stars[i] = UIImage(helper.GetObject(tier, path).Get<gui::Image>(), helper.Gui());
  }
}

void RankView::Show(const RankCupRow* row, const TextLookup& texts) {
  // Without a row the view keeps what it showed; clearing it is a separate call.
  if (row == nullptr) return;
  name.Object().SetActive(true);
  name.SetText(texts.GetText(row->m_rankName));
  icon.SetActive(true);
  icon.SetSprite(row->iconPath, row->icon);
  ShowStars(row->smallcup_num, row->iconPath);
}

void RankView::ShowNone() {
  name.SetText({});
  icon.SetActive(false);
  starGroup.SetActive(false);
}

void RankView::ShowStars(int32_t count, std::string_view atlas) {
  if (count <= 0) {
    starGroup.SetActive(false);
    return;
  }
  starGroup.SetActive(true);
  ShowStarRow(stars, count, atlas);
}

// With a count of 3 and five slots, the first three are bright and the last two dark. A count
// above the slots lights them all, and zero or less hides each one.
void RankView::ShowStarRow(std::span<UIImage> row, int32_t count, std::string_view atlas) {
  for (size_t i = 0; i < row.size(); ++i) {
    row[i].SetActive(count > 0);
    if (count > 0) {
      row[i].SetSprite(atlas,
                       static_cast<int32_t>(i) < count ? "rank_star_bright" : "rank_star_dark");
    }
  }
}

void RankView::ShowWeekChange(gui::Text text, int32_t change) {
  // Only a gain has its sign added here: 5 becomes "+5" in green.
  if (change > 0) {
    text.SetText("+" + FormatNumber(change));
    text.SetColor(kGreen);
  } else if (change < 0) {
    text.SetText(FormatNumber(change));
    text.SetColor(Color::Red());
  } else {
    text.SetText("0");
    text.SetColor(Color::White());
  }
}

}  // namespace orbit
