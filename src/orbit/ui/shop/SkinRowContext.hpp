#pragma once

namespace orbit {

class DataUtil;
class Texts;
class UITipsDesc;

// What the attribute and skill rows of the skin screens read, handed to them with each element
// (pool rows are made by the pool and know no screen): the tables, the texts and the tips bubble.
struct SkinRowContext {
  const DataUtil& data;
  const Texts& texts;
  UITipsDesc& tips;
};

}  // namespace orbit
