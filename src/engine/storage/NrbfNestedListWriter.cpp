/*
 * Turns a nested list into a byte stream in one forward pass. Write settles the capacity, has
 * HoldsTogether check the counts and values, and only then emits records. Ids are worked out from
 * the counts beforehand, so a reference can name an object whose record comes later; the loops
 * must therefore emit objects in exactly the order the ids assume.
 */
#include "engine/storage/NrbfNestedListWriter.h"

#include <algorithm>
#include <string>

#include "engine/storage/NrbfWriter.h"

namespace engine {

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kBackingArrayId = 3;
constexpr std::int32_t kFirstEntryId = 4;

// Walks itemValues with one cursor in the order Write emits them. Counts {2, 1} with two fields
// need exactly 6 values: a shortage fails inside the loop, a surplus at the final comparison.
bool HoldsTogether(const NrbfNestedList& list, std::int32_t capacity) {
  if (capacity < static_cast<std::int64_t>(list.itemCounts.size())) return false;
  std::size_t at = 0;
  for (std::int32_t count : list.itemCounts) {
    if (count < 0) return false;
    for (std::int32_t item = 0; item < count; ++item) {
      for (const NrbfNestedList::Field& field : list.itemFields) {
        if (at >= list.itemValues.size() || list.itemValues[at].Type() != field.type) return false;
        ++at;
      }
    }
  }
  return at == list.itemValues.size();
}

}  // namespace

std::int32_t NrbfNestedListWriter::GrowthCapacity(std::size_t count) {
  if (count == 0) return 0;
  // Counted in 64 bits because doubling can pass INT32_MAX before the clamp below; 5 entries give
  // 4, then 8.
  std::int64_t capacity = 4;
  while (capacity < static_cast<std::int64_t>(count)) capacity *= 2;
  return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, INT32_MAX));
}

std::optional<std::vector<std::uint8_t>> NrbfNestedListWriter::Write(const NrbfNestedList& list) {
  const std::int32_t entries = static_cast<std::int32_t>(list.itemCounts.size());
  // A negative capacity is treated like 0 and computed, not refused.
  const std::int32_t capacity = list.capacity > 0 ? list.capacity : GrowthCapacity(entries);
  if (!HoldsTogether(list, capacity)) return std::nullopt;

  const std::string entryArrayClass = list.entryClass + "[]";
  const std::string itemArrayClass = list.itemClass + "[]";
  const std::string listClass =
      "System.Collections.Generic.List`1[[" + list.entryClass + ", " + list.libraryName + "]]";
  // Two entries holding three items: entries 4 and 5, arrays 6 and 7, items 8 to 10.
  const std::int32_t firstArrayId = kFirstEntryId + entries;
  const std::int32_t firstItemId = firstArrayId + entries;

  NrbfWriter out;
  out.SerializationHeader(kRootId);
  out.BinaryLibrary(kLibraryId, list.libraryName);

  const NrbfWriter::Member listMembers[] = {
      {"_items", NrbfTypeInfo::Class(entryArrayClass, kLibraryId)},
      {"_size", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
      {"_version", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32)},
  };
  out.SystemClassWithMembersAndTypes(kRootId, listClass, listMembers);
  // Values carry no names, so these three must follow the order of listMembers.
  out.MemberReference(kBackingArrayId);
  out.Primitive(NrbfPrimitive::Int32(entries));
  out.Primitive(NrbfPrimitive::Int32(entries));  // a list only ever added to: one change per entry

  const std::int32_t backingLength[] = {capacity};
  out.BinaryArray(kBackingArrayId, NrbfArrayType::Single, backingLength, {},
                  NrbfTypeInfo::Class(list.entryClass, kLibraryId));
  for (std::int32_t entry = 0; entry < entries; ++entry) out.MemberReference(kFirstEntryId + entry);
  out.Nulls(capacity - entries);

  const NrbfWriter::Member entryMembers[] = {
      {list.arrayMember, NrbfTypeInfo::Class(itemArrayClass, kLibraryId)},
  };
  for (std::int32_t entry = 0; entry < entries; ++entry) {
    if (entry == 0) {
      out.ClassWithMembersAndTypes(kFirstEntryId, list.entryClass, entryMembers, kLibraryId);
    } else {
      // Borrows the first entry's class description by its id, so that full record has to come
      // earlier.
      out.ClassWithId(kFirstEntryId + entry, kFirstEntryId);
    }
    out.MemberReference(firstArrayId + entry);
  }

  // Runs on across all the arrays, so it ends one past the last item id and bounds the item loop
  // below; with no items, no item class is written.
  std::int32_t nextItemId = firstItemId;
  for (std::int32_t entry = 0; entry < entries; ++entry) {
    const std::int32_t count = list.itemCounts[entry];
    const std::int32_t length[] = {count};
    out.BinaryArray(firstArrayId + entry, NrbfArrayType::Single, length, {},
                    NrbfTypeInfo::Class(list.itemClass, kLibraryId));
    for (std::int32_t item = 0; item < count; ++item) out.MemberReference(nextItemId++);
  }

  std::vector<NrbfWriter::Member> itemMembers;
  itemMembers.reserve(list.itemFields.size());
  for (const NrbfNestedList::Field& field : list.itemFields) {
    itemMembers.push_back({field.name, NrbfTypeInfo::Primitive(field.type)});
  }
  const std::size_t fieldCount = list.itemFields.size();
  for (std::int32_t id = firstItemId; id < nextItemId; ++id) {
    if (id == firstItemId) {
      out.ClassWithMembersAndTypes(id, list.itemClass, itemMembers, kLibraryId);
    } else {
      out.ClassWithId(id, firstItemId);
    }
    // With items from id 8 and two fields each, id 10 starts at value 4.
    const std::size_t first = static_cast<std::size_t>(id - firstItemId) * fieldCount;
    for (std::size_t field = 0; field < fieldCount; ++field) {
      out.Primitive(list.itemValues[first + field]);
    }
  }

  out.MessageEnd();
  return out.TakeBytes();
}

}  // namespace engine
