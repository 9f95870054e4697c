#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "bot/Replay.h"

namespace bot {

// Writes a recording as it happens, one line per event, so a long session holds little in
// memory and a steady frame allocates nothing. Lines gather in a block that goes to the file
// whole, at a frame's boundary, followed by a checkpoint line: whatever the file holds at any
// moment is a recording of the frames before its last checkpoint, so a session cut off (a
// closed browser tab, a crash) keeps what was written. Lines stop once the file reaches
// maxBytes; the recording then ends before the first frame it could not hold in full.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Opens the file and writes the header; false with a message when it cannot.
  bool Open(const std::string& path, const Replay& header, std::string& error);
  // Events come in frame order.
  void Time(uint64_t frame, double dt);
  void Touch(uint64_t frame, const engine::Touch& touch);
  void Key(uint64_t frame, engine::Key key);
  void Press(uint64_t frame, std::string_view control);
  void Leave(uint64_t frame);
  void Screen(uint64_t frame, int width, int height, const engine::Input::SafeInsets& safe = {});
  // Puts the events of the `frames` frames done so far into the file with a checkpoint after
  // them; events already noted for a later frame wait for the next one. False when the file
  // is bad.
  bool Flush(uint64_t frames);
  // Writes the closing line for `frames` frames and closes; false when the file is bad.
  bool Close(uint64_t frames);

  bool open() const { return file != nullptr; }
  bool full() const { return capped; }
  // what the file holds and what waits for it
  uint64_t bytes() const { return written + block.size(); }
  uint64_t maxBytes = 8u << 20;

  // the block's size, and the room a frame's events are sure to find in it (ten fingers,
  // every key, a press or two)
  static constexpr size_t kBlockBytes = 64u << 10;
  static constexpr size_t kFrameRoom = 4u << 10;

 private:
  void Line(uint64_t frame, const char* text, size_t length);
  bool Write(const char* text, size_t length);

  std::FILE* file = nullptr;
  std::string block;  // reserved once at Open
  uint64_t check = 0;  // over every byte in the file so far
  uint64_t written = 0;
  uint64_t capFrame = 0;
  uint64_t frameOf = 0;  // the frame of the block's last lines, which begin at frameStart
  size_t frameStart = 0;
  bool framed = false;  // the block holds lines of frameOf
  static constexpr uint64_t kNoMark = ~0ull;
  uint64_t lastMark = kNoMark;  // the frames the last checkpoint holds
  bool capped = false;
  bool failed = false;
};

// The check a recording's closing and checkpoint lines carry: FNV-1a over the bytes before them.
uint64_t ReplayCheck(uint64_t check, const char* bytes, size_t length);
inline constexpr uint64_t kReplayCheckStart = 14695981039346656037ull;

}  // namespace bot
