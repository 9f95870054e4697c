/*
 * Reads a recorded session back into a Replay and refuses one that is damaged, out of order or
 * made by another build. Read loads the file and hands its text to Parse, which first has FindEnd
 * locate the line that ends the verified part, then matches that line's check against the bytes
 * before it. After that it takes the lines from the top: the header through ReadHeader, then
 * events and checkpoints, carrying a running sum from line to line. A refusal returns false with
 * the reason in the error text.
 */
#include "bot/Replay.h"

#include "engine/core/CalendarDate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "bot/Base64.h"
#include "bot/ReplayWriter.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"

#include "BuildId.h"  // BRIMVAULT_BUILD_ID, made at build time

namespace bot {

namespace {

using Json = nlohmann::json;
using engine::StoredJson;

// Indexed by the value of engine::Key in both directions, so the order here must follow that enum;
// a swap would turn one recorded key into another.
constexpr const char* kKeyNames[] = {"Up", "Down", "Left", "Right", "Escape"};
constexpr int kMaxScreen = 100000;

// The result is false every time, so a caller can set the message and leave in one return
// statement.
bool Fail(std::string& error, size_t line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

// The number must be stored as an unsigned integer: -1, 1.5 and even 1.0 are refused rather than
// converted.
bool Frame(const Json& j, uint64_t& out) {
  const auto it = j.find("f");
  if (it == j.end() || !it->is_number_unsigned()) return false;
  out = it->get<uint64_t>();
  return true;
}

// The range is checked on the double, before narrowing. Up to 1e7 a float still holds whole
// numbers exactly, since its limit for that is 16777216.
bool Number(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > 1e7) return false;
  out = static_cast<float>(d);
  return true;
}

// Zero is refused along with negative sizes, and the upper limit keeps the cast to int from
// overflowing.
bool ScreenSide(const Json& j, int& out) {
  const std::optional<int64_t> v = StoredJson::Whole(j, 1, kMaxScreen);
  if (!v) return false;
  out = static_cast<int>(*v);
  return true;
}

// A closing line ({"end":N,...}) or a checkpoint ({"mark":N,...}): the frames and the check.
bool Ending(const Json& j, const char* key) {
  // The contains tests must come before the lookups: indexing a const JSON object with a key it
  // lacks is undefined.
  return j.is_object() && j.size() == 2 && j.contains(key) && j[key].is_number_unsigned() && j.contains("check") &&
         j["check"].is_string();
}

// Sixteen lower-case hex digits, padded with zeros, plus the terminator: 255 becomes
// 00000000000000ff. Checks are compared as text, so the padding and the case matter.
std::string CheckText(uint64_t check) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(check));
  return text;
}

bool KeptFile(const std::string& name) {
  return std::any_of(std::begin(kCarriedFiles), std::end(kCarriedFiles), [&](const char* n) { return name == n; });
}

// The header line: how the session's world began.
bool ReadHeader(const Json& j, Replay& out, std::string& error) {
  if (StoredJson::String(j, "replay").value_or("") != "brimvault") return Fail(error, 1, "not a Brimvault recording");
  const auto format = j.find("format");
  // The lowest and highest accepted values are the same, so this takes exactly one format. It is
  // tested before the other fields, whose layout depends on it.
  if (format == j.end() || !StoredJson::Whole(*format, Replay::kFormat, Replay::kFormat))
    return Fail(error, 1, "a recording in another format (this game reads format " + std::to_string(Replay::kFormat) + ")");
  const std::string game = StoredJson::String(j, "game").value_or("");
  if (game != Replay::GameVersion())
    return Fail(error, 1, "recorded by another version of the game (" + game + "); this is " + Replay::GameVersion());
  const std::optional<std::string> language = StoredJson::String(j, "language");
  const std::optional<std::string> settings = StoredJson::String(j, "settings");
  const std::optional<std::string> missions = StoredJson::String(j, "missions");
  const auto seed = j.find("seed"), width = j.find("width"), height = j.find("height"), files = j.find("files"),
             refused = j.find("refused");
  if (!language || !settings || !missions || seed == j.end() || width == j.end() || height == j.end() ||
      files == j.end() || refused == j.end())
    return Fail(error, 1, "the header lacks the seed, screen, language, settings, missions or stored files");
  // a seed of -1 or 1.5 is not another seed
  const std::optional<uint64_t> seedValue = StoredJson::Unsigned(*seed, UINT64_MAX);
  if (!seedValue) return Fail(error, 1, "the seed is not a whole number of 64 bits: " + StoredJson::Describe(*seed));
  out.seed = *seedValue;
  if (!ScreenSide(*width, out.width) || !ScreenSide(*height, out.height))
    return Fail(error, 1, "a screen size out of range");
  out.language = *language;
  // The date may be absent, which leaves the field at its default; one that is present but
  // malformed fails the whole header.
  if (const auto date = j.find("date"); date != j.end()) {
    const std::optional<std::string> text = StoredJson::String(j, "date");
    if (!text || !engine::CalendarDate::Parse(*text))
      return Fail(error, 1, "the date is not a day of the calendar as YYYY-MM-DD: " + StoredJson::Describe(*date));
    out.date = *text;
  }
  out.settings = *settings;
  if (!DecodeBase64(*missions, out.missions)) return Fail(error, 1, "the missions file it carries is not base64");
  if (!files->is_object()) return Fail(error, 1, "the stored files it carries must be an object");
  for (auto it = files->begin(); it != files->end(); ++it) {
    // a name from the file becomes a path when played back: only the game's own files
    if (!KeptFile(it.key())) return Fail(error, 1, "it carries a file the game does not keep: \"" + it.key() + "\"");
    std::string bytes;
    if (!it.value().is_string() || !DecodeBase64(it.value().get<std::string>(), bytes))
      return Fail(error, 1, "the stored file " + it.key() + " it carries is not base64");
    out.files.emplace_back(it.key(), std::move(bytes));
  }
  if (!refused->is_array()) return Fail(error, 1, "the refused stored files must be a list of names");
  for (const Json& name : *refused) {
    const std::string n = name.is_string() ? name.get<std::string>() : std::string();
    const bool carried = std::any_of(out.files.begin(), out.files.end(), [&](const auto& f) { return f.first == n; });
    const bool twice = std::find(out.refused.begin(), out.refused.end(), n) != out.refused.end();
    // The missions file travels in its own field, not among the stored files, so it needs its own
    // test: it may be refused only when no missions bytes were carried. Both must already be
    // decoded when this list is read.
    if (!(KeptFile(n) || n == kMissionsFile) || carried || twice || (n == kMissionsFile && !out.missions.empty()))
      return Fail(error, 1, "the refused stored files must each name a file the game keeps, once, and not one it carries");
    out.refused.push_back(n);
  }
  return true;
}

// Where the recording's verified part ends, and the line that ends it: the closing line, or for
// a session cut off (a closed page, a crash, a kill in the middle of writing a block) the last
// checkpoint. What follows that checkpoint may only be the start of the block that was being
// written: a part of a block, holding no line that closes or checks anything.
bool FindEnd(std::string_view text, size_t& bodyEnd, Json& closing, std::string& error) {
  const std::string cutShort = "the recording is cut short (it has no closing line)";
  // the lines after the last checkpoint, from the end back: at most a block and the frame that
  // filled it
  const size_t window = ReplayWriter::kBlockBytes + 2 * ReplayWriter::kFrameRoom;
  size_t stop = text.size();  // the end of the piece looked at, its newline included
  if (stop == 0) {
    error = cutShort;
    return false;
  }
  // From here on, tail means that something follows the line being looked at: first a piece
  // without its newline, later a whole event too. It decides whether a closing line is still the
  // last thing in the text.
  bool tail = text.back() != '\n';  // the last line is cut in the middle
  if (tail) {
    const size_t lastNewline = text.rfind('\n');
    stop = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
  }
  // Walks backwards a line at a time. With header, event, mark, event and half an event, the half
  // is dropped above, the last event is stepped over, and the mark ends the search with the body
  // stopping just before it.
  while (stop > 0) {
    if (text.size() - stop > window) break;
    // The character at stop - 1 is this line's own newline, so the search begins one before it:
    // with stop at 10 it starts from 8. Finding none means this is the first line.
    const size_t prev = stop >= 2 ? text.rfind('\n', stop - 2) : std::string_view::npos;
    const size_t start = prev == std::string_view::npos ? 0 : prev + 1;
    const std::optional<Json> line = StoredJson::Parse(text.substr(start, stop - start));
    if (!line || !line->is_object()) {
      error = tail ? "the recording is damaged: a line after its last checkpoint is not JSON" : cutShort;
      return false;
    }
    const bool closes = Ending(*line, "end");
    if (closes && !tail) {
      bodyEnd = start;
      closing = *line;
      return true;
    }
    // Unlike a closing line, a checkpoint is accepted with a tail behind it, which is how a
    // session that was cut off still plays up to its last verified frame.
    if (Ending(*line, "mark")) {
      bodyEnd = start;
      closing = *line;
      return true;
    }
    // Also catches a mark or end line of the wrong shape, which must not be passed over as if it
    // were an ordinary event.
    if (closes || line->contains("mark") || line->contains("end")) {
      error = "the recording is damaged: it goes on after its closing line";
      return false;
    }
    tail = true;  // an event past the last checkpoint: the session was cut while writing it
    stop = start;
  }
  error = cutShort;
  return false;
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

// A file that cannot be read, or is refused for its size, is reported with its path; problems in
// the content come from Parse and name the line instead where there is one.
bool Replay::Read(const std::string& path, Replay& out, std::string& error) {
  std::string why;
  const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxFileBytes, &why);
  if (!text) {
    error = "cannot read " + path + ": " + why;
    return false;
  }
  return Parse(*text, out, error);
}

bool Replay::Parse(std::string_view text, Replay& out, std::string& error) {
  size_t bodyEnd = 0;
  Json closing;
  if (!FindEnd(text, bodyEnd, closing, error)) return false;
  const bool closed = Ending(closing, "end");
  // The check covers each byte before the ending line, the newline just ahead of it included.
  // Until it matches, the caller's Replay is left untouched; a failure later on can leave it
  // partly filled.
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
  // The body ends right after a newline, so the search for the next one succeeds for each line in
  // it.
  while (start < bodyEnd) {
    const size_t stop = text.find('\n', start);
    ++lineNumber;
    const std::optional<Json> parsed = StoredJson::Parse(text.substr(start, stop - start));
    // A checkpoint's check covers what precedes it and not itself, so the sum is kept from before
    // this line is added. The line then counts towards later checks, newline included.
    const uint64_t sumBefore = sum;
    sum = ReplayCheck(sum, text.data() + start, stop + 1 - start);
    start = stop + 1;
    if (!parsed || !parsed->is_object()) return Fail(error, lineNumber, "not a JSON object");
    const Json& j = *parsed;
    // The first line is exempt, so a text that opens with a checkpoint is still judged as a header
    // and refused there.
    if (lineNumber > 1 && j.contains("mark")) {
      if (!Ending(j, "mark")) return Fail(error, lineNumber, "a checkpoint must hold its frames and check");
      if (j["check"].get<std::string>() != CheckText(sumBefore))
        return Fail(error, lineNumber, "the recording is damaged: a checkpoint's check does not match what precedes it");
      const uint64_t frames = j["mark"].get<uint64_t>();
      // A mark of 100 says frames 0 to 99 are complete: an earlier event at frame 100 is out of
      // order, and so is a later one at 99. Two marks with the same count are allowed.
      if (frames < checkpoint || frames > out.frames || (!out.events.empty() && out.events.back().frame >= frames))
        return Fail(error, lineNumber, "a checkpoint out of order");
      checkpoint = frames;
      continue;
    }
    if (lineNumber == 1) {
      if (!ReadHeader(j, out, error)) return false;
      continue;
    }
    ReplayEvent e;
    if (!Frame(j, e.frame)) return Fail(error, lineNumber, "an event without its frame number");
    // Frames count from zero, so a recording of 300 frames has 299 as its last.
    if (e.frame >= out.frames) return Fail(error, lineNumber, "an event after the recording's end");
    if ((!out.events.empty() && e.frame < out.events.back().frame) || e.frame < checkpoint)
      return Fail(error, lineNumber, "events out of order");
    // The frame number and one other key. This makes the chain of tests below unambiguous, as no
    // line can be both a touch and a key.
    if (j.size() != 2) return Fail(error, lineNumber, "an event must hold one thing");
    if (j.contains("dt")) {
      e.kind = ReplayEvent::Kind::Time;
      // a frame may take no time (a browser's first frame does)
      if (!j["dt"].is_number() || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 10)
        return Fail(error, lineNumber, "a frame time out of range");
      e.dt = j["dt"].get<double>();
    } else if (j.contains("touch")) {
      e.kind = ReplayEvent::Kind::Touch;
      const Json& t = j["touch"];
      // a finger of 2^32+1 is not finger 1
      const std::optional<int64_t> finger =
          t.is_array() && t.size() == 6 ? StoredJson::Whole(t[0], INT32_MIN, INT32_MAX) : std::nullopt;
      // An empty finger also stands for a touch that is not an array of six, so testing it first
      // keeps the other elements from being read out of bounds.
      if (!finger || !t[5].is_string() || !Number(t[1], e.touch.position.x) || !Number(t[2], e.touch.position.y) ||
          !Number(t[3], e.touch.deltaPosition.x) || !Number(t[4], e.touch.deltaPosition.y) ||
          !engine::ParseTouchPhase(t[5].get<std::string>().c_str(), e.touch.phase))
        return Fail(error, lineNumber, "a touch must be [finger, x, y, dx, dy, phase]");
      e.touch.fingerId = static_cast<int>(*finger);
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
      const Json& s = j["screen"];
      if (!s.is_array() || (s.size() != 2 && s.size() != 6) || !ScreenSide(s[0], e.width) ||
          !ScreenSide(s[1], e.height))
        return Fail(error, lineNumber, "a screen must be [width, height] in pixels");
      if (s.size() == 6) {
        // the safe area's insets: top, right, bottom, left, each inside the screen
        int inset[4];
        for (int k = 0; k < 4; ++k) {
          // Even positions are top and bottom, held to the height, and odd ones are right and
          // left, held to the width. Both sides were set just above, so they must be read first.
          const std::optional<int64_t> v = StoredJson::Whole(s[static_cast<size_t>(k + 2)], 0, k % 2 == 0 ? e.height : e.width);
          if (!v) return Fail(error, lineNumber, "a screen's safe area must be [top, right, bottom, left] pixels inside it");
          inset[k] = static_cast<int>(*v);
        }
        e.safe = {inset[0], inset[1], inset[2], inset[3]};
      }
    } else {
      return Fail(error, lineNumber, "an unknown event");
    }
    out.events.push_back(std::move(e));
  }
  if (lineNumber == 0) {
    error = "the recording has no header";
    return false;
  }
  // Events are in frame order by now, so the scan can stop at the first one past frame 0. A
  // recording with frames but no events fails here too.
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
