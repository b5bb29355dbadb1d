#pragma once

namespace orbit {

class DataUtil;
class UITipsDesc;

// What the attribute and skill rows of the skin screens read, handed to them with each element
// (pool rows are made by the pool and know no screen): the tables and the tips bubble.
struct SkinRowContext {
  const DataUtil& data;
  UITipsDesc& tips;
};

}  // namespace orbit
