#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

// A widget's triangles as it last made them, with what it made them from (its rectangle, radii,
// colours and screen map, as numbers): while those stay the same, a frame copies the triangles
// instead of making them again. Its buffers only grow, so a steady frame allocates nothing.
struct UiShapeCache {
  static constexpr size_t kKeySize = 32;
  using Key = std::array<float, kKeySize>;

  Key key{};
  bool made = false;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // counted from the first of its vertices

  // The same bits as when the triangles were made (a NaN never matches itself otherwise).
  bool Holds(const Key& k) const { return made && std::memcmp(key.data(), k.data(), sizeof(Key)) == 0; }
};

}  // namespace engine
