#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file's whole bytes, read or written at once, for tests that damage or inspect files.
inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFileText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}
