#pragma once

#include <cstdint>

namespace orbit::common {

// The uiType of the avatar update messages. Wire enumerations are unscoped with a fixed
// underlying type: their members carry their group prefix, and they compare with wire integers.
enum EnumUpdateAvatarType : uint32_t {
  UpdateAvatarType_Level = 0,
  UpdateAvatarType_PlayerSex = 1,
  UpdateAvatarType_Exp = 2,
  UpdateAvatarType_ExpDayMax = 3,
  UpdateAvatarType_ExpDay = 4,
  UpdateAvatarType_GoldCoin = 5,
  UpdateAvatarType_Diamond = 6,
  UpdateAvatarType_GameDiamond = 7,
  UpdateAvatarType_ExtendBagNum = 8,
  UpdateAvatarType_ResetPlayerCD = 9,
  UpdateAvatarType_NextCupAwardTime = 10,
  UpdateAvatarType_CupNum = 11,
  UpdateAvatarType_CupWeekNum = 12,
  UpdateAvatarType_RoomId = 13,
  UpdateAvatarType_HeadId = 14,
  UpdateAvatarType_ClothesId = 15,
  UpdateAvatarType_WeaponId = 16,
  UpdateAvatarType_GuideCount = 17,
  UpdateAvatarType_CellBegin = 100,
  UpdateAvatarType_CellOwner = 101,
  UpdateAvatarType_CellNum = 102,
  UpdateAvatarType_CellPosx = 103,
  UpdateAvatarType_CellPosy = 104,
  // 150, not 105: the value the servers send. The client handles no cell kind.
  UpdateAvatarType_CellDestPosx = 150,
  UpdateAvatarType_CellDestPosy = 106,
  UpdateAvatarType_CellShield = 107,
  UpdateAvatarType_RoomBegin = 120,
  UpdateAvatarType_RoomCreateTime = 121,
  UpdateAvatarType_RoomMode = 122,
};

}  // namespace orbit::common
