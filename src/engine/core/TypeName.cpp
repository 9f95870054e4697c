#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : type.name();
  std::free(raw);
  // "ns::Inner<ns::X>" keeps only what follows the last scope before any template arguments
  const size_t angle = name.find('<');
  const size_t scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (scope != std::string::npos) name = name.substr(scope + 2);
  return name;
}

}  // namespace engine
