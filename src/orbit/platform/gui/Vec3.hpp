#pragma once

namespace orbit::gui {

// A position in the widget tree's space. Widgets here carry no rotation or scale, so a world
// position is the sum of the local positions up the parent chain.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace orbit::gui
