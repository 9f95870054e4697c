// Feeds arbitrary bytes to the recording reader. Any input must end in a refusal with a reason
// or a recording that keeps the reader's promises (events in frame order, before its end, each
// within its range); the sanitizers catch the rest. Seeds: fuzz/corpus/replay.
//
// An input whose first byte is odd ("1") is read as it is; one whose first byte is even ("0")
// becomes the lines after a header of this build, sealed with a closing line whose check fits,
// so the fuzzer reaches the events' reader without forging checks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bot/Replay.h"
#include "bot/ReplayWriter.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Sealed(std::string_view lines) {
  std::string text = std::string("{\"replay\":\"brimvault\",\"format\":") + std::to_string(bot::Replay::kFormat) +
                     ",\"game\":\"" + bot::Replay::GameVersion() +
                     "\",\"seed\":7,\"width\":1080,\"height\":1920,\"language\":\"English\",\"settings\":\"\","
                     "\"missions\":\"\",\"files\":{},\"refused\":[]}\n";
  text.append(lines);
  if (text.back() != '\n') text += '\n';
  char end[96];
  std::snprintf(end, sizeof end, "{\"end\":1000000,\"check\":\"%016llx\"}\n",
                static_cast<unsigned long long>(bot::ReplayCheck(bot::kReplayCheckStart, text.data(), text.size())));
  return text + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string sealed = data[0] % 2 == 0 ? Sealed(input) : std::string();
  const std::string_view text = data[0] % 2 == 0 ? std::string_view(sealed) : input;
  bot::Replay replay;
  std::string error;
  if (!bot::Replay::Parse(text, replay, error)) {
    Require(!error.empty());
    return 0;
  }
  Require(replay.width > 0 && replay.height > 0);
  std::uint64_t frame = 0;
  for (const bot::ReplayEvent& e : replay.events) {
    Require(e.frame >= frame && e.frame < replay.frames);
    frame = e.frame;
    if (e.kind == bot::ReplayEvent::Kind::Time) Require(e.dt >= 0 && e.dt <= 10);
    if (e.kind == bot::ReplayEvent::Kind::Screen) Require(e.width > 0 && e.height > 0);
  }
  return 0;
}
