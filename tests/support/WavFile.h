#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The samples of a 16-bit stereo WAV as the headless host writes it, both channels averaged,
// and its rate; nothing for a file that is not one.
inline std::vector<float> ReadWav(const std::filesystem::path& path, int& rate) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24; };
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return {};
  rate = static_cast<int>(u32(24));
  const uint32_t size = u32(40);
  std::vector<float> mono;
  for (size_t at = 44; at + 3 < 44 + static_cast<size_t>(size) && at + 3 < bytes.size(); at += 4) {
    const auto l = static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8), r = static_cast<int16_t>(bytes[at + 2] | bytes[at + 3] << 8);
    mono.push_back((static_cast<float>(l) + static_cast<float>(r)) / 65534.0f);
  }
  return mono;
}
