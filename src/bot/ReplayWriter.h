#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "bot/Replay.h"

namespace bot {

// Writes a recording as it happens, one line per event, so a long session holds nothing in
// memory and a steady frame allocates nothing. Lines stop once the file reaches maxBytes; the
// closing line then ends the recording at the last frame it holds.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Opens the file and writes the header; false with a message when it cannot.
  bool Open(const std::string& path, const Replay& header, std::string& error);
  void Time(uint64_t frame, double dt);
  void Touch(uint64_t frame, const engine::Touch& touch);
  void Key(uint64_t frame, engine::Key key);
  void Press(uint64_t frame, std::string_view control);
  void Screen(uint64_t frame, int width, int height);
  // Writes the closing line for `frames` frames and closes; false when the file is bad.
  bool Close(uint64_t frames);

  bool open() const { return file != nullptr; }
  bool full() const { return capped; }
  uint64_t bytes() const { return written; }
  uint64_t maxBytes = 8u << 20;

 private:
  void Line(uint64_t frame, const char* text, size_t length);

  std::FILE* file = nullptr;
  uint64_t check = 0;
  uint64_t written = 0;
  uint64_t capFrame = 0;
  bool capped = false;
  bool failed = false;
};

// The check a recording's closing line carries: FNV-1a over the bytes before it.
uint64_t ReplayCheck(uint64_t check, const char* bytes, size_t length);
inline constexpr uint64_t kReplayCheckStart = 14695981039346656037ull;

}  // namespace bot
