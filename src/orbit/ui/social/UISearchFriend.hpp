#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orbit/data/LBasePersion.hpp"
#include "orbit/platform/gui/BarcodeCam.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

struct R2CAckSeekByIDResult;

// The search page of the social hub: find a player by id and follow them, show the user's own
// id as a code, open the code scanner.
//
// The typed id is read strictly: decimal digits only, surrounding spaces ignored, at most
// 18446744073709551615; anything else shows "UISearchFriend_BadId" and sends nothing. Only the
// answer for the id asked last is taken (the server echoes it in basepersion.uiPlayerId).
class UISearchFriend final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Search";

  explicit UISearchFriend(const ScreenContext& context);

  void Create() override;
  void Reset() override;
  void onSearchBtnClick();
  void onSearchUICloseBtnClick();
  void onFollowBtnClick();
  void onClickQRCode();
  void onAddressBtnClick();
  void onRadarBtnClick();
  void onShakeBtnClick();
  void OnSeek(const R2CAckSeekByIDResult& answer);

  // The typed id: digits only after trimming spaces, within 64 bits.
  static std::optional<uint64_t> ParseTypedId(std::string_view text);

  const std::optional<LBasePersion>& Found() const { return found_; }

  gui::InputField input;
  gui::GameObject result;
  gui::Text resultName;
  UIImage resultHeadImage;
  gui::BarcodeCam code;

 private:
  void NotReady();

  const ScreenContext& context_;
  UIHeadIcon resultHead_;
  std::optional<LBasePersion> found_;
  std::optional<uint64_t> asked_;
  Subscriptions subscriptions_;  // for the controller's life
};

}  // namespace orbit
