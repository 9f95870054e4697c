#include "bot/Replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bot/Base64.h"
#include "bot/ReplayWriter.h"

#include "BuildId.h"  // BRIMVAULT_BUILD_ID, made at build time

namespace bot {

namespace {

constexpr const char* kKeyNames[] = {"Up", "Down", "Left", "Right", "Escape"};
// a recording of several hours holds a few tens of megabytes; more is not one of ours
constexpr std::streamoff kMaxBytes = 256ll << 20;

bool Fail(std::string& error, size_t line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

bool Frame(const nlohmann::json& j, uint64_t& out) {
  const auto it = j.find("f");
  if (it == j.end() || !it->is_number_unsigned()) return false;
  out = it->get<uint64_t>();
  return true;
}

bool Number(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > 1e7) return false;
  out = static_cast<float>(d);
  return true;
}

// A closing line ({"end":N,...}) or a checkpoint ({"mark":N,...}): the frames and the check.
bool Ending(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.size() == 2 && j.contains(key) && j[key].is_number_unsigned() && j.contains("check") &&
         j["check"].is_string();
}

std::string CheckText(uint64_t check) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(check));
  return text;
}

}  // namespace

const char* Replay::GameVersion() { return "brimvault " BRIMVAULT_BUILD_ID; }

const char* KeyName(engine::Key key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "Up";
}

bool ParseKeyName(const std::string& name, engine::Key& out) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<engine::Key>(i);
      return true;
    }
  return false;
}

bool Replay::Read(const std::string& path, Replay& out, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = "cannot read " + path;
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + " is not a file";
    return false;
  }
  if (info.st_size > kMaxBytes) {
    error = path + " is too large to be a recording";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  const std::string text = buffer.str();

  // the last line ends the recording: the closing line, or for a session cut off (a closed
  // page, a crash) the last checkpoint it wrote; either holds the check over all before it
  if (text.empty() || text.back() != '\n') {
    error = "the recording is cut short (it has no closing line)";
    return false;
  }
  const size_t lastStart = text.rfind('\n', text.size() - 2);
  const size_t bodyEnd = lastStart == std::string::npos ? 0 : lastStart + 1;
  const nlohmann::json closing = nlohmann::json::parse(text.substr(bodyEnd), nullptr, false);
  const bool closed = Ending(closing, "end");
  if (!closed && !Ending(closing, "mark")) {
    error = "the recording is cut short (it has no closing line)";
    return false;
  }
  if (closing["check"].get<std::string>() != CheckText(ReplayCheck(kReplayCheckStart, text.data(), bodyEnd))) {
    error = "the recording is damaged: its check does not match what it holds";
    return false;
  }
  out = Replay{};
  out.frames = closing[closed ? "end" : "mark"].get<uint64_t>();
  out.closed = closed;

  size_t lineNumber = 0;
  size_t start = 0;
  uint64_t sum = kReplayCheckStart;  // over the lines before this one
  uint64_t checkpoint = 0;           // the frames the last checkpoint holds
  while (start < bodyEnd) {
    const size_t stop = text.find('\n', start);
    ++lineNumber;
    const nlohmann::json j = nlohmann::json::parse(text.substr(start, stop - start), nullptr, false);
    const uint64_t sumBefore = sum;
    sum = ReplayCheck(sum, text.data() + start, stop + 1 - start);
    start = stop + 1;
    if (!j.is_object()) return Fail(error, lineNumber, "not a JSON object");
    if (lineNumber > 1 && j.contains("mark")) {
      if (!Ending(j, "mark")) return Fail(error, lineNumber, "a checkpoint must hold its frames and check");
      if (j["check"].get<std::string>() != CheckText(sumBefore))
        return Fail(error, lineNumber, "the recording is damaged: a checkpoint's check does not match what precedes it");
      const uint64_t frames = j["mark"].get<uint64_t>();
      if (frames < checkpoint || frames > out.frames || (!out.events.empty() && out.events.back().frame >= frames))
        return Fail(error, lineNumber, "a checkpoint out of order");
      checkpoint = frames;
      continue;
    }
    if (lineNumber == 1) {
      if (j.value("replay", std::string()) != "brimvault") return Fail(error, 1, "not a Brimvault recording");
      if (!j.contains("format") || !j["format"].is_number_integer() || j["format"].get<int>() != kFormat)
        return Fail(error, 1, "a recording in another format (this game reads format " + std::to_string(kFormat) + ")");
      const std::string game = j.value("game", std::string());
      if (game != GameVersion())
        return Fail(error, 1, "recorded by another version of the game (" + game + "); this is " + GameVersion());
      try {
        out.seed = j.at("seed").get<uint64_t>();
        out.width = j.at("width").get<int>();
        out.height = j.at("height").get<int>();
        out.language = j.at("language").get<std::string>();
        out.settings = j.at("settings").get<std::string>();
        if (!DecodeBase64(j.at("missions").get<std::string>(), out.missions))
          return Fail(error, 1, "the missions file it carries is not base64");
        const nlohmann::json& files = j.at("files");
        if (!files.is_object()) return Fail(error, 1, "the stored files it carries must be an object");
        for (auto it = files.begin(); it != files.end(); ++it) {
          // a name from the file becomes a path when played back: only the game's own files
          const bool known = std::any_of(std::begin(kCarriedFiles), std::end(kCarriedFiles),
                                         [&](const char* name) { return it.key() == name; });
          if (!known) return Fail(error, 1, "it carries a file the game does not keep: \"" + it.key() + "\"");
          std::string bytes;
          if (!it.value().is_string() || !DecodeBase64(it.value().get<std::string>(), bytes))
            return Fail(error, 1, "the stored file " + it.key() + " it carries is not base64");
          out.files.emplace_back(it.key(), std::move(bytes));
        }
      } catch (const nlohmann::json::exception&) {
        return Fail(error, 1, "the header lacks the seed, screen, language, settings, missions or stored files");
      }
      if (out.width <= 0 || out.height <= 0 || out.width > 100000 || out.height > 100000)
        return Fail(error, 1, "a screen size out of range");
      continue;
    }
    ReplayEvent e;
    if (!Frame(j, e.frame)) return Fail(error, lineNumber, "an event without its frame number");
    if (e.frame >= out.frames) return Fail(error, lineNumber, "an event after the recording's end");
    if ((!out.events.empty() && e.frame < out.events.back().frame) || e.frame < checkpoint)
      return Fail(error, lineNumber, "events out of order");
    if (j.size() != 2) return Fail(error, lineNumber, "an event must hold one thing");
    if (j.contains("dt")) {
      e.kind = ReplayEvent::Kind::Time;
      // a frame may take no time (a browser's first frame does)
      if (!j["dt"].is_number() || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 10)
        return Fail(error, lineNumber, "a frame time out of range");
      e.dt = j["dt"].get<double>();
    } else if (j.contains("touch")) {
      e.kind = ReplayEvent::Kind::Touch;
      const nlohmann::json& t = j["touch"];
      if (!t.is_array() || t.size() != 6 || !t[0].is_number_integer() || !t[5].is_string() ||
          !Number(t[1], e.touch.position.x) || !Number(t[2], e.touch.position.y) ||
          !Number(t[3], e.touch.deltaPosition.x) || !Number(t[4], e.touch.deltaPosition.y) ||
          !engine::ParseTouchPhase(t[5].get<std::string>().c_str(), e.touch.phase))
        return Fail(error, lineNumber, "a touch must be [finger, x, y, dx, dy, phase]");
      e.touch.fingerId = t[0].get<int>();
    } else if (j.contains("key")) {
      e.kind = ReplayEvent::Kind::Key;
      if (!j["key"].is_string() || !ParseKeyName(j["key"].get<std::string>(), e.key))
        return Fail(error, lineNumber, "an unknown key");
    } else if (j.contains("press")) {
      e.kind = ReplayEvent::Kind::Press;
      if (!j["press"].is_string() || j["press"].get<std::string>().empty())
        return Fail(error, lineNumber, "a press must name its control");
      e.control = j["press"].get<std::string>();
    } else if (j.contains("leave")) {
      e.kind = ReplayEvent::Kind::Leave;
      if (j["leave"] != true) return Fail(error, lineNumber, "a leave must be true");
    } else if (j.contains("screen")) {
      e.kind = ReplayEvent::Kind::Screen;
      const nlohmann::json& s = j["screen"];
      if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
          s[0].get<int>() <= 0 || s[1].get<int>() <= 0 || s[0].get<int>() > 100000 || s[1].get<int>() > 100000)
        return Fail(error, lineNumber, "a screen must be [width, height] in pixels");
      e.width = s[0].get<int>();
      e.height = s[1].get<int>();
    } else {
      return Fail(error, lineNumber, "an unknown event");
    }
    out.events.push_back(std::move(e));
  }
  if (lineNumber == 0) {
    error = "the recording has no header";
    return false;
  }
  if (out.frames > 0) {
    bool timed = false;
    for (const ReplayEvent& e : out.events) {
      if (e.frame != 0) break;
      timed = timed || e.kind == ReplayEvent::Kind::Time;
    }
    if (!timed) return Fail(error, 2, "the first frame's time is missing");
  }
  return true;
}

}  // namespace bot
