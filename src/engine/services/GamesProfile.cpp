/*
 * Writes achievements, leaderboards and an unlock count as JSON text, reads them back, and turns a
 * time in seconds into a readable date. Parse checks the presence, kind and range of the values
 * before using them, and fills a profile of its own, so a refused text leaves the caller's as it
 * was. Serialize and Parse name the same format and version, and spell the same keys, so they must
 * change together.
 */
#include "engine/services/GamesProfile.h"

#include <nlohmann/json.hpp>

#include "engine/storage/StoredJson.h"

namespace engine {

using Json = nlohmann::json;

namespace {
constexpr int64_t kFirstDate = -62135596800;  // 1 Jan 1, 00:00 UTC
}  // namespace

std::string GamesProfile::Serialize() const {
  // Starting from an object makes an empty map come out as {}; a default Json would be null, which
  // Parse refuses.
  Json a = Json::object();
  for (const auto& [id, s] : achievements)
    a[id] = {{"steps", s.steps}, {"unlocked", s.unlocked}, {"unlockedAt", s.unlockedAt}, {"order", s.order}};
  Json boards = Json::object();
  for (const auto& [id, scores] : leaderboards) {
    Json list = Json::array();
    for (const Score& s : scores) list.push_back({{"score", s.score}, {"at", s.at}});
    boards[id] = list;
  }
  Json root = {{"format", "brimvault-games-profile"}, {"version", 1}, {"achievements", a},
               {"leaderboards", boards}, {"unlocks", unlocks}};
  return root.dump(2) + "\n";
}

bool GamesProfile::Parse(std::string_view text, GamesProfile& out, std::string* why) {
  // Always returns false, so a check can refuse in one statement; the reason is dropped when the
  // caller passed no string.
  auto refuse = [&](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  std::string notOurs;
  const std::optional<Json> parsed = StoredJson::ParseFile(text, "brimvault-games-profile", 1, "a games profile", &notOurs);
  if (!parsed) return refuse(notOurs);
  const Json& root = *parsed;
  const auto achievementsIt = root.find("achievements");
  const auto boardsIt = root.find("leaderboards");
  const auto unlocksIt = root.find("unlocks");
  if (achievementsIt == root.end() || !achievementsIt->is_object() || boardsIt == root.end() || !boardsIt->is_object())
    return refuse("\"achievements\" or \"leaderboards\" is missing");
  GamesProfile profile;
  if (unlocksIt == root.end()) return refuse("\"unlocks\" is missing");
  const std::optional<int64_t> unlockCount = StoredJson::Whole(*unlocksIt, 0, kMaxCount);
  if (!unlockCount) return refuse("unlocks is not a count: " + StoredJson::Describe(*unlocksIt));
  profile.unlocks = *unlockCount;
  for (const auto& [id, s] : achievementsIt->items()) {
    if (!s.is_object()) return refuse("achievement " + id + " is not an object");
    const auto steps = s.find("steps"), unlocked = s.find("unlocked"), at = s.find("unlockedAt"), order = s.find("order");
    if (steps == s.end() || unlocked == s.end() || at == s.end() || order == s.end())
      return refuse("achievement " + id + " lacks steps, unlocked, unlockedAt or order");
    const std::optional<int64_t> stepCount = StoredJson::Whole(*steps, 0, kMaxCount);
    const std::optional<int64_t> date = StoredJson::Whole(*at, 0, kLastDate);
    const std::optional<int64_t> place = StoredJson::Whole(*order, 0, kMaxCount);
    if (!stepCount || !unlocked->is_boolean() || !date || !place)
      return refuse("achievement " + id + " holds a value out of its kind or range");
    // Narrowing the steps to int relies on the kMaxCount bound checked above.
    profile.achievements[id] = {static_cast<int>(*stepCount), unlocked->get<bool>(), *date, *place};
  }
  for (const auto& [id, list] : boardsIt->items()) {
    if (!list.is_array()) return refuse("leaderboard " + id + " is not a list");
    // the service keeps the best few; a longer list was not written by it
    if (list.size() > kScoresKept) return refuse("leaderboard " + id + " holds more than " + std::to_string(kScoresKept) + " scores");
    // The entry is made before any score is read, so a board with an empty list is kept.
    std::vector<Score>& scores = profile.leaderboards[id];
    for (const Json& s : list) {
      if (!s.is_object()) return refuse("a score of " + id + " is not an object");
      const auto score = s.find("score"), at = s.find("at");
      if (score == s.end() || at == s.end()) return refuse("a score of " + id + " lacks its score or date");
      // A score may be negative, unlike the dates and counts.
      const std::optional<int64_t> value = StoredJson::Whole(*score, INT64_MIN, INT64_MAX);
      const std::optional<int64_t> date = StoredJson::Whole(*at, 0, kLastDate);
      if (!value || !date) return refuse("a score of " + id + " holds a value out of its kind or range");
      scores.push_back({*value, *date});
    }
  }
  out = std::move(profile);
  return true;
}

// Gives the UTC day and drops the time within it: 0 becomes "1 Jan 1970".
std::string DateText(int64_t secondsSinceEpoch) {
  // the years 1 to 9999: no overflow on the way, and a date a calendar can show
  if (secondsSinceEpoch < kFirstDate || secondsSinceEpoch > GamesProfile::kLastDate) return "?";
  // civil date from days since 1970 (Howard Hinnant's algorithm), so no time-zone tables
  int64_t days = secondsSinceEpoch >= 0 ? secondsSinceEpoch / 86400 : (secondsSinceEpoch - 86399) / 86400;
  // Counts from 1 March of year 0 instead, so a leap day falls at the end of its year. Day 0
  // becomes 719468.
  days += 719468;
  // The calendar repeats every 400 years, or 146097 days: 719468 lies in era 4, at day 135080 of
  // it.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // Takes out the leap days so that 365 divides evenly into years. Day 1460, the leap day ending
  // the fourth year, gives 1459 / 365 = 3, where 1460 / 365 would give 4. Day 135080 gives year
  // 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, and 153 is the days in five months from March. Day 306 of the
  // year gives month 10, and day 306 - 306 + 1 = 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the year that began the March before, so they add one: 369 +
  // 1600 + 1 = 1970.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

}  // namespace engine
