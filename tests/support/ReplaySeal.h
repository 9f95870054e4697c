#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

// A recording's closing line made to fit what precedes it, as a writer of that text would make
// it: tests that edit a recording's lines seal it again, so only what they meant is wrong.
inline std::string Resealed(const std::string& text) {
  const size_t last = text.rfind('\n', text.size() - 2) + 1;
  uint64_t check = 14695981039346656037ull;
  for (size_t i = 0; i < last; ++i) {
    check ^= static_cast<unsigned char>(text[i]);
    check *= 1099511628211ull;
  }
  nlohmann::json closing = nlohmann::json::parse(text.substr(last));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(check));
  closing["check"] = hex;
  return text.substr(0, last) + closing.dump() + "\n";
}
