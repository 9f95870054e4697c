/*
 * Finds table positions by id, giving npos for an unknown one. Both binary searches rely on tables
 * sorted by id.
 */
#include "engine/storage/NrbfGraphData.h"

#include <algorithm>

namespace engine {

std::uint32_t NrbfGraphData::IndexOf(std::int32_t id) const {
  if (!dense.empty()) {
    // With denseBase 1, id 3 reads dense[2]. The subtraction is done in 64 bits so that extreme
    // ids cannot overflow.
    const std::int64_t at = static_cast<std::int64_t>(id) - denseBase;
    if (at < 0 || at >= static_cast<std::int64_t>(dense.size())) return npos;
    return dense[static_cast<std::size_t>(at)];
  }
  const auto found = std::lower_bound(
      sorted.begin(), sorted.end(), id,
      [](const std::pair<std::int32_t, std::uint32_t>& entry, std::int32_t key) {
        return entry.first < key;
      });
  // lower_bound stops at the first id not below the key, which may be a larger one.
  if (found == sorted.end() || found->first != id) return npos;
  return found->second;
}

std::uint32_t NrbfGraphData::LibraryIndexOf(std::int32_t id) const {
  const auto found = std::lower_bound(
      libraries.begin(), libraries.end(), id,
      [](const NrbfLibraryEntry& entry, std::int32_t key) { return entry.id < key; });
  if (found == libraries.end() || found->id != id) return npos;
  return static_cast<std::uint32_t>(found - libraries.begin());
}

}  // namespace engine
