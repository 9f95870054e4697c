// Every stored file against tampering: each field given each kind of wrong value, huge numbers
// that would wrap, nesting deep enough to exhaust a recursive reader, and sizes beyond what the
// file holds. Each is refused (so the game keeps it aside and starts fresh), never read as some
// other value, and nothing throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/GamesProfile.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalReviewService.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredSettings.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// A wrong value of each kind, and numbers past each range a field may have.
const std::map<std::string, Json>& Candidates() {
  // Built once on first use and shared by every test run. The keys are the vocabulary of
  // Field::fits: a candidate whose name a field does not list must be refused for it. The large
  // numbers are picked to look harmless if cut short: 4294967297 kept to 32 bits is 1, and
  // 18446744073709551615 taken as signed is -1.
  static const std::map<std::string, Json> values = {
      {"null", nullptr},
      {"true", true},
      {"half", 1.5},
      {"whole float", 2.0},
      {"string", "x"},
      {"array", Json::array()},
      {"object", Json::object()},
      {"two", 2},
      {"minus one", -1},
      {"2^31", 2147483648ll},
      {"2^32+1", 4294967297ull},
      {"2^64-1", 18446744073709551615ull},
      {"int64 min", INT64_MIN},
  };
  return values;
}

// One stored file under test. The valid value must be accepted by reads as it stands, because
// every tampered text is made from a copy of it.
struct File {
  const char* name;
  Json valid;
  std::function<bool(const std::string&)> reads;  // the game's reader takes the text
};

// One place in one file to tamper with. The file member is matched by its text against File::name,
// so a new entry here needs a File of the same name.
struct Field {
  const char* file;
  Json::json_pointer where;
  std::vector<std::string> fits;  // the candidates that are right for the field
  // False is for entries that the file is whole without, such as one key under ints or one
  // achievement; the sections that hold them stay required.
  bool required = true;           // the file is refused without it
};

// The order matters: the size test below takes settings, profile and review by index 0, 1 and 2.
std::vector<File> Files() {
  return {
      {"settings.json",
       Json::parse(R"({"format":"brimvault-settings","version":1,"ints":{"score":50,"rate":3},
                       "floats":{"Music Volume":0.7},"strings":{"note":"n"}})"),
       [](const std::string& t) {
         // The map is local to the call, so nothing one text stored can make the next one look
         // accepted.
         std::map<std::string, engine::StoredSettings::Value, std::less<>> out;
         return engine::StoredSettings::Parse(t, out);
       }},
      {"games-profile.json",
       Json::parse(R"({"format":"brimvault-games-profile","version":1,"unlocks":1,
                       "achievements":{"a":{"steps":3,"unlocked":true,"unlockedAt":1767225600,"order":1}},
                       "leaderboards":{"b":[{"score":250,"at":1767225600}]}})"),
       [](const std::string& t) {
         engine::GamesProfile p;
         return engine::GamesProfile::Parse(t, p);
       }},
      {"review.json", Json::parse(R"({"format":"brimvault-review","version":1,"answer":4})"),
       [](const std::string& t) {
         // Only the verdict is returned; the parsed answer is dropped, since these tests ask
         // whether the text is accepted.
         int answer = -1;
         return engine::LocalReviewService::ParseAnswer(t, answer);
       }},
  };
}

std::vector<Field> Fields() {
  using Pointer = Json::json_pointer;
  // Of the candidates only the integer 2 is a count: 2.0 is expected to be refused as a float, -1
  // as negative, and 2147483648 as too large.
  const std::vector<std::string> counts = {"two"};
  // Dates are seconds since 1970, so 4294967297 falls in the year 2106 and fits, while 2^64-1 is
  // far past the last date and the int64 minimum far before the first.
  const std::vector<std::string> dates = {"two", "2^31", "2^32+1"};  // to the year 9999
  // Every numeric candidate, whole or not: even 2^64-1, about 1.8e19, is far below the largest
  // float, about 3.4e38.
  const std::vector<std::string> floats = {"half", "whole float", "two", "minus one", "2^31", "2^32+1", "2^64-1", "int64 min"};
  return {
      {"settings.json", Pointer("/format"), {}},
      {"settings.json", Pointer("/version"), {}},
      {"settings.json", Pointer("/ints"), {"object"}},
      {"settings.json", Pointer("/floats"), {"object"}},
      {"settings.json", Pointer("/strings"), {"object"}},
      {"settings.json", Pointer("/ints/score"), {"two", "minus one"}, false},
      {"settings.json", Pointer("/ints/rate"), {"two", "minus one"}, false},
      // an integer volume would read as 0: the game keeps it as a float
      {"settings.json", Pointer("/floats/Music Volume"), floats, false},
      {"settings.json", Pointer("/strings/note"), {"string"}, false},
      {"games-profile.json", Pointer("/format"), {}},
      {"games-profile.json", Pointer("/version"), {}},
      {"games-profile.json", Pointer("/unlocks"), counts},
      {"games-profile.json", Pointer("/achievements"), {"object"}},
      {"games-profile.json", Pointer("/achievements/a"), {}, false},
      {"games-profile.json", Pointer("/achievements/a/steps"), counts},
      {"games-profile.json", Pointer("/achievements/a/unlocked"), {"true"}},
      {"games-profile.json", Pointer("/achievements/a/unlockedAt"), dates},
      {"games-profile.json", Pointer("/achievements/a/order"), counts},
      {"games-profile.json", Pointer("/leaderboards"), {"object"}},
      {"games-profile.json", Pointer("/leaderboards/b"), {"array"}, false},
      {"games-profile.json", Pointer("/leaderboards/b/0"), {}, false},
      // any 64-bit score, but 2^64-1 is not -1
      {"games-profile.json", Pointer("/leaderboards/b/0/score"), {"two", "minus one", "2^31", "2^32+1", "int64 min"}},
      {"games-profile.json", Pointer("/leaderboards/b/0/at"), dates},
      {"review.json", Pointer("/format"), {}},
      {"review.json", Pointer("/version"), {}},
      // 4294967297 is not 1 star
      {"review.json", Pointer("/answer"), {"two"}},
  };
}

// Pairs each field with each candidate, one change at a time, and then removes the field
// altogether. The verdict must follow fits for a value and required for the removal.
TEST(StoredFiles, AWrongKindOrRangeInAnyFieldIsRefusedAndNothingThrows) {
  const std::vector<File> files = Files();
  for (const Field& field : Fields()) {
    // The names are compared as std::string because == on two char pointers would compare
    // addresses. The result is dereferenced without a check against end, so each Field must name a
    // listed File.
    const File& file = *std::find_if(files.begin(), files.end(), [&](const File& f) { return f.name == std::string(field.file); });
    // The untouched file has to be accepted first; otherwise the refusals below would prove
    // nothing about the field.
    ASSERT_TRUE(file.reads(file.valid.dump())) << file.name << " as it should be";
    for (const auto& [name, value] : Candidates()) {
      // A fresh copy for each candidate keeps the wrong values from piling up, so a refusal can
      // only come from this one.
      Json tampered = file.valid;
      tampered[field.where] = value;
      // An empty fits list means that no candidate is right, as for format and version.
      const bool fits = std::find(field.fits.begin(), field.fits.end(), name) != field.fits.end();
      // Starts as false, so a reader that throws is reported by the no-throw check and not also as
      // having accepted the text.
      bool read = false;
      EXPECT_NO_THROW(read = file.reads(tampered.dump())) << file.name << field.where << " = " << name;
      EXPECT_EQ(read, fits) << file.name << field.where << " = " << name;
    }
    Json without = file.valid;
    // A reference into the copy, so erasing through it changes the copy. For a top field such as
    // /format the parent pointer is empty and means the whole document.
    Json& parent = without[field.where.parent_pointer()];
    // An array erases by index and an object by key. For /leaderboards/b/0 the last token is the
    // text 0, which becomes index 0 and leaves b as an empty list, still a valid board.
    if (parent.is_array()) parent.erase(std::stoul(field.where.back()));
    else parent.erase(field.where.back());
    EXPECT_EQ(file.reads(without.dump()), !field.required) << file.name << field.where << " missing";
  }
}

TEST(StoredFiles, DeepNestingAndOddTextAreRefusedWithoutExhaustingTheStack) {
  // Well-formed JSON nested 100000 levels deep: a reader that calls itself once per level would
  // run out of stack before it could refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const File& file : Files()) {
    const std::vector<std::string> texts = {
        // deep inside a field, and the whole file one deep value
        [&] {
          // Drops the closing brace and adds one more member, so the fields before it stay valid
          // and only the deep one is out of place.
          std::string t = file.valid.dump();
          return t.substr(0, t.size() - 1) + ",\"deep\":" + deep + "}";
        }(),
        deep,
        "",
        "null",
        "[1,2]",
        "\"format\"",
        std::string("{\"format\":\"") + std::string(1000, 'x') + "\"}",
    };
    for (const std::string& text : texts) {
      // Starts as true, so the reader must actively refuse: if it throws, the value stays true and
      // the next check fails as well.
      bool read = true;
      EXPECT_NO_THROW(read = file.reads(text)) << file.name << ": " << text.substr(0, 40);
      // Forty characters are enough to tell the texts apart; the deep one would print 200000
      // brackets or more.
      EXPECT_FALSE(read) << file.name << ": " << text.substr(0, 40);
    }
  }
}

// Some keys have a fixed kind: Music Volume is a float, while rate and score are integers. Other
// keys, such as x, may be of any kind but may stand in only one section. The last case also shows
// that a whole number such as 1 is accepted under floats.
TEST(StoredFiles, OneOfTheGamesKeysAsAnotherKindIsRefusedAndNotSet) {
  const struct {
    const char* text;
    bool reads;
  } cases[] = {
      {R"({"format":"brimvault-settings","version":1,"ints":{"Music Volume":1},"floats":{},"strings":{}})", false},
      {R"({"format":"brimvault-settings","version":1,"ints":{},"floats":{"rate":4.0},"strings":{}})", false},
      {R"({"format":"brimvault-settings","version":1,"ints":{},"floats":{},"strings":{"score":"50"}})", false},
      {R"({"format":"brimvault-settings","version":1,"ints":{"x":1},"floats":{"x":1.0},"strings":{}})", false},
      {R"({"format":"brimvault-settings","version":1,"ints":{"x":1},"floats":{"y":1},"strings":{"z":""}})", true},
  };
  for (const auto& c : cases) {
    std::map<std::string, engine::StoredSettings::Value, std::less<>> out;
    // Receives the reader's reason, which is printed only if the verdict is not the expected one.
    std::string why;
    EXPECT_EQ(engine::StoredSettings::Parse(c.text, out, &why), c.reads) << c.text << ": " << why;
  }
  engine::Log log;
  log.echoToStderr = false;
  engine::StoredSettings store("", log);
  // The setters keep the same rule as the parser. A wrong kind is logged and leaves the key
  // absent, so the store never holds something its own reader would refuse.
  store.SetInt("Music Volume", 1);
  store.SetFloat("rate", 4.0f);
  EXPECT_FALSE(store.HasKey("Music Volume"));
  EXPECT_FALSE(store.HasKey("rate"));
  EXPECT_TRUE(log.Contains("not set"));
}

// Each file within a cap that fits what it holds: a larger one is refused unread, kept aside,
// and the game starts fresh with that file.
TEST(StoredFiles, AFileLargerThanWhatItHoldsIsKeptAsideUnread) {
  TempFolder dir("stored-caps");
  engine::Log log;
  log.echoToStderr = false;
  // valid JSON padded past each cap
  const auto padded = [](const Json& valid, size_t bytes) {
    // The padding alone is as long as the cap, so with the rest of the JSON around it the text is
    // over the cap whatever the valid part measures.
    std::string t = valid.dump();
    return t.substr(0, t.size() - 1) + ",\"pad\":\"" + std::string(bytes, 'p') + "\"}";
  };
  const std::vector<File> files = Files();
  WriteFileText(dir / "settings.json", padded(files[0].valid, engine::StoredSettings::kMaxFileBytes));
  WriteFileText(dir / "games-profile.json", padded(files[1].valid, engine::GamesProfile::kMaxFileBytes));
  WriteFileText(dir / "review.json", padded(files[2].valid, engine::LocalReviewService::kMaxFileBytes));
  // The three constructors do the loading, so the files must be in place before this point.
  engine::StoredSettings settings((dir / "settings.json").string(), log);
  engine::LocalGamesService games(log, (dir / "games-profile.json").string());
  engine::LocalReviewService review(log, (dir / "review.json").string());
  // The padded files still carry their valid contents, such as score 50 and answer 4, so empty
  // results show that none of it was taken in.
  EXPECT_TRUE(settings.All().empty());
  EXPECT_TRUE(games.profile().leaderboards.empty());
  EXPECT_EQ(review.storedAnswer(), -1);
  for (const char* name : {"settings.json", "games-profile.json", "review.json"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(name) + ".unreadable"))) << name;
    EXPECT_TRUE(log.Contains("larger than")) << name;
  }

  // a leaderboard of more scores than the service keeps was not written by it
  Json board = files[1].valid;
  // The valid board already holds one score, so adding kScoresKept more makes it exactly one too
  // many.
  for (size_t i = 0; i < engine::GamesProfile::kScoresKept; ++i) board["leaderboards"]["b"].push_back({{"score", 1}, {"at", 0}});
  engine::GamesProfile p;
  EXPECT_FALSE(engine::GamesProfile::Parse(board.dump(), p));
}

// Checks both ends of the shown range and the extremes of the type. The last second of 9999 is
// still a date and the next one is a question mark; 1767225600 is 20454 days of 86400 seconds,
// which gives 1 Jan 2026.
TEST(StoredFiles, ADateOfAnyValueIsShownWithoutOverflow) {
  const struct {
    int64_t at;
    const char* shown;
  } cases[] = {
      {0, "1 Jan 1970"},
      {1767225600, "1 Jan 2026"},
      {engine::GamesProfile::kLastDate, "31 Dec 9999"},
      {engine::GamesProfile::kLastDate + 1, "?"},
      {-62135596800, "1 Jan 1"},
      {INT64_MIN, "?"},
      {INT64_MAX, "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::DateText(c.at), c.shown) << c.at;
}

}  // namespace
