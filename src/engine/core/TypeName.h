/*
 * Gives a type's readable name, worked out on the first request and kept afterwards.
 */
#pragma once
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);  // without namespaces

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}

}  // namespace engine
