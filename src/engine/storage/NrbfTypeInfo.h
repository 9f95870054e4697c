#pragma once
#include <cstdint>
#include <string_view>

#include "engine/storage/NrbfFormat.h"

namespace engine {

// The declared type of a class member or of an array's elements: the kind plus what the kind
// needs (a primitive kind, or a class name and the library that holds it). Names are viewed,
// not owned.
struct NrbfTypeInfo {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Null;  // Primitive, PrimitiveArray
  std::string_view className;                                 // SystemClass, Class
  std::int32_t libraryId = 0;                                 // Class

  static NrbfTypeInfo Primitive(NrbfPrimitiveType type) {
    return {NrbfBinaryType::Primitive, type, {}, 0};
  }
  static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::Null, {}, 0}; }
  static NrbfTypeInfo Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::Null, {}, 0}; }
  static NrbfTypeInfo SystemClass(std::string_view name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, name, 0};
  }
  static NrbfTypeInfo Class(std::string_view name, std::int32_t libraryId) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, name, libraryId};
  }
  static NrbfTypeInfo ObjectArray() {
    return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::Null, {}, 0};
  }
  static NrbfTypeInfo StringArray() {
    return {NrbfBinaryType::StringArray, NrbfPrimitiveType::Null, {}, 0};
  }
  static NrbfTypeInfo PrimitiveArray(NrbfPrimitiveType type) {
    return {NrbfBinaryType::PrimitiveArray, type, {}, 0};
  }

  bool operator==(const NrbfTypeInfo&) const = default;
};

}  // namespace engine
