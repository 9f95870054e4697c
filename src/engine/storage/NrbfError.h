#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Why a file was refused: the byte offset where the fault begins and what was wrong there.
struct NrbfError {
  std::size_t offset = 0;
  std::string message;

  // "offset 42: ..." for logs and test output.
  std::string Describe() const { return "offset " + std::to_string(offset) + ": " + message; }
};

}  // namespace engine
