#pragma once
#include <iterator>
#include <optional>

#include "engine/core/Random.h"

// Small helpers shared by the game's components.
class Ultilitario {
 public:
  // A uniformly chosen element, or none for a missing or empty collection.
  template <class Collection>
  static auto GetRandom(const Collection* collection, engine::Random& random)
      -> std::optional<typename Collection::value_type> {
    if (!collection) return std::nullopt;
    const int count = static_cast<int>(std::size(*collection));
    const int n = random.Range(0, count);
    int i = 0;
    for (const auto& element : *collection)
      if (i++ == n) return element;
    return std::nullopt;
  }
  template <class Collection>
  static auto GetRandom(const Collection& collection, engine::Random& random) {
    return GetRandom(&collection, random);
  }
};
