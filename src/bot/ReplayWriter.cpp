#include "bot/ReplayWriter.h"

#include <nlohmann/json.hpp>

#include "bot/Base64.h"

namespace bot {

uint64_t ReplayCheck(uint64_t check, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    check ^= static_cast<unsigned char>(bytes[i]);
    check *= 1099511628211ull;
  }
  return check;
}

ReplayWriter::~ReplayWriter() {
  if (file) std::fclose(file);
}

bool ReplayWriter::Open(const std::string& path, const Replay& header, std::string& error) {
  if (file) std::fclose(file);
  file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write the recording " + path;
    return false;
  }
  block.clear();
  // room for a frame past the block's size: a frame's lines never make it grow
  block.reserve(kBlockBytes + kFrameRoom);
  check = kReplayCheckStart;
  written = 0;
  framed = capped = failed = false;
  frameStart = 0;
  lastMark = kNoMark;
  nlohmann::json h = {{"replay", "brimvault"},     {"format", Replay::kFormat}, {"game", Replay::GameVersion()},
                      {"seed", header.seed},       {"width", header.width},     {"height", header.height},
                      {"language", header.language}, {"settings", header.settings},
                      {"missions", EncodeBase64(header.missions)}, {"files", nlohmann::json::object()}};
  for (const auto& stored : header.files) h["files"][stored.first] = EncodeBase64(stored.second);
  h["refused"] = header.refused;
  // the day decides the daily run's track
  if (!header.date.empty()) h["date"] = header.date;
  const std::string text = h.dump() + "\n";
  // the header counts against the cap: stored files too large for it leave no room for a frame
  if (text.size() + kFrameRoom > maxBytes) {
    std::fclose(file);
    file = nullptr;
    std::remove(path.c_str());
    error = "cannot record into " + path + ": the stored files take " + std::to_string(text.size()) +
            " bytes, more than a recording holds (" + std::to_string(maxBytes) + ")";
    return false;
  }
  Write(text.data(), text.size());
  // from the start the file is a recording, of no frames yet
  if (!Flush(0)) error = "cannot write the recording " + path;
  return !failed;
}

bool ReplayWriter::Write(const char* text, size_t length) {
  if (length && std::fwrite(text, 1, length, file) != length) failed = true;
  check = ReplayCheck(check, text, length);
  written += length;
  return !failed;
}

void ReplayWriter::Line(uint64_t frame, const char* text, size_t length) {
  if (!file || capped || failed) return;
  if (!framed || frame != frameOf) {
    // a new frame: the block goes out first when the frame might not fit in it
    if (block.size() + kFrameRoom > kBlockBytes) Flush(frame);
    frameStart = block.size();
    frameOf = frame;
    framed = true;
  }
  if (written + block.size() + length > maxBytes) {
    // the frame that does not fit is left out whole: a recording never holds half a frame
    capped = true;
    capFrame = frameOf;
    block.resize(frameStart);
    framed = false;
    return;
  }
  block.append(text, length);
}

bool ReplayWriter::Flush(uint64_t frames) {
  if (!file) return false;
  if (failed) return false;
  const uint64_t mark = capped ? capFrame : frames;
  // lines noted for frame `frames` (a press between frames) belong after the checkpoint
  const size_t out = framed && frameOf >= mark ? frameStart : block.size();
  if (out == 0 && mark == lastMark) return true;
  Write(block.data(), out);
  char line[96];
  const int n = std::snprintf(line, sizeof line, "{\"mark\":%llu,\"check\":\"%016llx\"}\n",
                              static_cast<unsigned long long>(mark), static_cast<unsigned long long>(check));
  Write(line, static_cast<size_t>(n));
  if (out == block.size()) framed = false;
  else frameStart -= out;
  block.erase(0, out);
  if (std::fflush(file) != 0) failed = true;
  lastMark = mark;
  return !failed;
}

void ReplayWriter::Time(uint64_t frame, double dt) {
  char line[96];
  const int n = std::snprintf(line, sizeof line, "{\"f\":%llu,\"dt\":%.17g}\n", static_cast<unsigned long long>(frame), dt);
  Line(frame, line, static_cast<size_t>(n));
}

void ReplayWriter::Touch(uint64_t frame, const engine::Touch& t) {
  char line[192];
  const int n = std::snprintf(line, sizeof line, "{\"f\":%llu,\"touch\":[%d,%.9g,%.9g,%.9g,%.9g,\"%s\"]}\n",
                              static_cast<unsigned long long>(frame), t.fingerId, static_cast<double>(t.position.x),
                              static_cast<double>(t.position.y), static_cast<double>(t.deltaPosition.x),
                              static_cast<double>(t.deltaPosition.y), engine::TouchPhaseName(t.phase));
  Line(frame, line, static_cast<size_t>(n));
}

void ReplayWriter::Key(uint64_t frame, engine::Key key) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "{\"f\":%llu,\"key\":\"%s\"}\n", static_cast<unsigned long long>(frame), KeyName(key));
  Line(frame, line, static_cast<size_t>(n));
}

void ReplayWriter::Press(uint64_t frame, std::string_view control) {
  // control names are the scene's own plain names; anything that would need escaping is left out
  char name[64];
  size_t k = 0;
  for (char c : control)
    if (k + 1 < sizeof name && c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) name[k++] = c;
  name[k] = '\0';
  char line[128];
  const int n = std::snprintf(line, sizeof line, "{\"f\":%llu,\"press\":\"%s\"}\n", static_cast<unsigned long long>(frame), name);
  Line(frame, line, static_cast<size_t>(n));
}

void ReplayWriter::Leave(uint64_t frame) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "{\"f\":%llu,\"leave\":true}\n", static_cast<unsigned long long>(frame));
  Line(frame, line, static_cast<size_t>(n));
}

void ReplayWriter::Screen(uint64_t frame, int width, int height, const engine::Input::SafeInsets& safe) {
  char line[160];
  const unsigned long long f = frame;
  // the safe area's insets follow the size where a notch or a home bar covers an edge
  const int n = safe == engine::Input::SafeInsets{}
                    ? std::snprintf(line, sizeof line, "{\"f\":%llu,\"screen\":[%d,%d]}\n", f, width, height)
                    : std::snprintf(line, sizeof line, "{\"f\":%llu,\"screen\":[%d,%d,%d,%d,%d,%d]}\n", f, width, height,
                                    safe.top, safe.right, safe.bottom, safe.left);
  Line(frame, line, static_cast<size_t>(n));
}

bool ReplayWriter::Close(uint64_t frames) {
  if (!file) return false;
  // a capped recording ends before the first frame it could not hold in full
  const uint64_t end = capped ? capFrame : frames;
  // lines noted for a frame that never ran are not part of the session
  const size_t out = framed && frameOf >= end ? frameStart : block.size();
  Write(block.data(), out);
  char line[96];
  const int n = std::snprintf(line, sizeof line, "{\"end\":%llu,\"check\":\"%016llx\"}\n",
                              static_cast<unsigned long long>(end), static_cast<unsigned long long>(check));
  // the closing line always goes in
  Write(line, static_cast<size_t>(n));
  const bool ok = !failed && std::fclose(file) == 0;
  file = nullptr;
  std::string().swap(block);
  framed = false;
  return ok;
}

}  // namespace bot
