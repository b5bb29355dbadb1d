/*
 * Registers itself under the account screen as its kPagePath panel, nothing more.
 */
#include "orbit/ui/UIRecordInfo.hpp"

#include "orbit/ui/UIAccountInfo.hpp"

namespace orbit {

UIRecordInfo::UIRecordInfo(UIManager& manager) : UIBase(manager) {
  ui.RegisterPanel(UIAccountInfo::kScreenId, kPagePath, *this);
}

}  // namespace orbit
