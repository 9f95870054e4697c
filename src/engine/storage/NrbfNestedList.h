#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/NrbfFormat.h"
#include "engine/storage/NrbfPrimitive.h"

namespace engine {

// A common shape of saved state: the runtime's generic list (System.Collections.Generic.List`1)
// of entries, each entry an instance of one class whose one member is an array of items, each
// item an instance of one class of primitive fields. The names are the caller's; the engine
// only knows the shape.
struct NrbfNestedList {
  struct Field {
    std::string name;
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
  };

  // Full name of the library that holds both classes ("Name, Version=..., Culture=...,
  // PublicKeyToken=..."), as .NET writes it.
  std::string libraryName;
  std::string entryClass;
  std::string arrayMember;
  std::string itemClass;
  std::vector<Field> itemFields;

  // Items in each entry, in list order.
  std::vector<std::int32_t> itemCounts;
  // Every item's field values, entry by entry, item by item, field by field.
  std::vector<NrbfPrimitive> itemValues;
  // Length of the list's backing array; 0 means what adding the entries one by one gives.
  std::int32_t capacity = 0;
};

}  // namespace engine
