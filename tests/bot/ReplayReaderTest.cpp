// Hostile recordings: a header or an event with a value of the wrong kind, a number that would
// wrap or overflow into another, nesting deep enough to exhaust a recursive reader. Each is
// refused with the line and the reason, never read as some other value, and nothing throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/Replay.h"
#include "bot/ReplayWriter.h"

namespace {

using Json = nlohmann::json;

// Hashes every byte given, newlines included, into 16 zero-padded lower-case hex digits. The
// seventeenth char of the buffer holds the terminating null.
std::string CheckOf(const std::string& bytes) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(bot::ReplayCheck(bot::kReplayCheckStart, bytes.data(), bytes.size())));
  return hex;
}

// A closed recording of three frames with the given header and event lines.
std::string SealedRecording(const Json& header, const std::string& events = "{\"f\":0,\"dt\":0.016}\n") {
  std::string body = header.dump() + "\n";
  body += "{\"mark\":0,\"check\":\"" + CheckOf(body) + "\"}\n";
  body += events;
  return body + "{\"end\":3,\"check\":\"" + CheckOf(body) + "\"}\n";
}

// The format and the game version come from the build under test, so this header stays current
// when they change. A case alters or removes one field of it, which ties the refusal to that
// field.
Json HeaderOfThisBuild() {
  return {{"replay", "brimvault"}, {"format", bot::Replay::kFormat}, {"game", bot::Replay::GameVersion()},
          {"seed", 7},             {"width", 1080},                  {"height", 1920},
          {"language", "English"}, {"settings", ""},                 {"missions", ""},
          {"files", Json::object()}, {"refused", Json::array()}};
}

TEST(ReplayReader, AHeaderValueOfTheWrongKindOrRangeIsRefused) {
  bot::Replay r;
  std::string error;
  // The untouched header has to parse first, or the refusals below could come from a broken base
  // rather than from the altered value.
  ASSERT_TRUE(bot::Replay::Parse(SealedRecording(HeaderOfThisBuild()), r, error)) << error;
  EXPECT_EQ(r.seed, 7u);

  // The large integers target truncation to 32 bits: 4294967299 is 2^32 + 3 and would come out as
  // 3, just as 2^32 + 1080 would come out as the valid width 1080. 3.0 and "3" carry the right
  // number in the wrong JSON type.
  const struct {
    const char* field;
    Json value;
    const char* message;
  } cases[] = {
      {"replay", 1, "not a Brimvault recording"},
      {"replay", nullptr, "not a Brimvault recording"},
      {"format", 2, "another format"},  // an earlier format stays refused
      {"format", 4294967299ull, "another format"},
      {"format", 3.0, "another format"},
      {"format", "3", "another format"},
      {"game", 7, "another version"},
      {"seed", -1, "seed"},
      {"seed", 1.5, "seed"},
      {"seed", "7", "seed"},
      {"width", 4294968376ull, "screen size"},  // 2^32 + 1080
      {"width", 1e69, "screen size"},
      {"width", 0, "screen size"},
      {"height", -1920, "screen size"},
      {"height", 1920.5, "screen size"},
      {"language", 5, "lacks"},
      {"settings", nullptr, "lacks"},
      {"missions", 5, "lacks"},
      {"missions", "not base64!", "base64"},
      {"files", Json::array(), "must be an object"},
      {"files", Json::object({{"games-profile.json", 5}}), "not base64"},
      {"files", Json::object({{"../settings.json", ""}}), "does not keep"},
      {"refused", "review.json", "refused"},
      {"refused", Json::array({"settings.json"}), "refused"},
      {"refused", Json::array({"review.json", "review.json"}), "refused"},
      {"refused", Json::array({1}), "refused"},
  };
  for (const auto& c : cases) {
    Json header = HeaderOfThisBuild();
    header[c.field] = c.value;
    // Starts as true so that a throw, which leaves it unassigned, also fails the check for a
    // refusal.
    bool read = true;
    EXPECT_NO_THROW(read = bot::Replay::Parse(SealedRecording(header), r, error)) << c.field << " = " << c.value;
    EXPECT_FALSE(read) << c.field << " = " << c.value;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.field << " = " << c.value << ": " << error;
    // rfind from position 0 can match only at the very start, so this is a prefix test. The header
    // is the first line of the recording.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
  // a field left out
  for (const char* field : {"replay", "format", "game", "seed", "width", "height", "language", "settings", "missions",
                            "files", "refused"}) {
    Json header = HeaderOfThisBuild();
    header.erase(field);
    EXPECT_FALSE(bot::Replay::Parse(SealedRecording(header), r, error)) << field;
  }
  // a carried file named as refused too
  Json both = HeaderOfThisBuild();
  both["files"] = Json::object({{"review.json", ""}});
  both["refused"] = Json::array({"review.json"});
  EXPECT_FALSE(bot::Replay::Parse(SealedRecording(both), r, error));
}

TEST(ReplayReader, AnEventValueThatWouldWrapOrNestIsRefused) {
  // Lines are raw text, so the reader meets the numbers and brackets exactly as written.
  // 4294967297 would wrap to finger 1 and 4294968016 to a width of 720, while 1e39 fits a double
  // but exceeds the largest float, about 3.4e38.
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"a finger of 2^32+1", R"({"f":1,"touch":[4294967297,10,10,0,0,"began"]})"},
      {"a finger that is a float", R"({"f":1,"touch":[1.5,10,10,0,0,"began"]})"},
      {"a position past a float", R"({"f":1,"touch":[0,1e39,10,0,0,"began"]})"},
      {"a screen of 2^32+720", R"({"f":1,"screen":[4294968016,1280]})"},
      {"a screen of a float", R"({"f":1,"screen":[720.5,1280]})"},
      {"a frame time below 0", R"({"f":1,"dt":-0.01})"},
      {"a frame number below 0", R"({"f":-1,"key":"Up"})"},
      {"deep nesting", "{\"f\":1,\"press\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"a press of no name", R"({"f":1,"press":""})"},
      {"a key of another kind", R"({"f":1,"key":3})"},
  };
  for (const auto& c : cases) {
    bot::Replay r;
    std::string error;
    bool read = true;
    // The bad event is sealed along with the rest, so the checks match and the refusal has to come
    // from the event itself.
    EXPECT_NO_THROW(read = bot::Replay::Parse(SealedRecording(HeaderOfThisBuild(), "{\"f\":0,\"dt\":0.016}\n" + c.line + "\n"), r, error))
        << c.what;
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.what << ": " << error;
  }
}

TEST(ReplayReader, ARecordingLargerThanARecorderWritesIsRefusedUnread) {
  const std::string path = testing::TempDir() + "/too-large.replay";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // a sparse file: its size without the disk or the memory
  ASSERT_EQ(std::fseek(f, static_cast<long>(bot::Replay::kMaxFileBytes), SEEK_SET), 0);
  // Seeking alone does not lengthen a file. This one byte, written at offset kMaxFileBytes, makes
  // the size kMaxFileBytes + 1, one byte past the limit.
  std::fputc('\n', f);
  // Closing flushes the buffered byte, so the file has its full size before Read opens it.
  std::fclose(f);
  bot::Replay r;
  std::string error;
  EXPECT_FALSE(bot::Replay::Read(path, r, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  std::remove(path.c_str());
}

}  // namespace
