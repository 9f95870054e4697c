#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/storage/NrbfNestedList.h"

namespace engine {

// Writes an NrbfNestedList the way .NET's BinaryFormatter does, record for record:
//   header (root 1), BinaryLibrary 2, the list as SystemClassWithMembersAndTypes 1 with
//   "_items", "_size", "_version" (the entry count, as a list that was only added to),
//   the backing array 3 as a BinaryArray of references then its null tail in the shortest
//   null records, the entries from 4 (a full class record for the first, ClassWithId after),
//   one BinaryArray per entry, the items (again full record first, ClassWithId after),
//   MessageEnd.
// Ids are handed out breadth first, in the order objects are first reached, so n entries
// holding m items in all are 4 .. 3+n, their arrays 4+n .. 3+2n, the items 4+2n onward.
class NrbfNestedListWriter {
 public:
  // Empty when the list does not hold together: values that do not match the fields in number
  // or kind, a negative item count, or a capacity below the entry count.
  static std::optional<std::vector<std::uint8_t>> Write(const NrbfNestedList& list);

  // The backing array's length after adding count entries one by one to a new list: 0, then
  // 4, doubling whenever it fills.
  static std::int32_t GrowthCapacity(std::size_t count);
};

}  // namespace engine
