/*
 * Turns a player's record into JSON text and back, and formats times as dates. Serialize and Parse
 * share their key names, so a change to one must be matched in the other. Parse fills a separate
 * profile and moves it out at the end, so one malformed entry rejects the whole text and leaves
 * the caller's profile untouched.
 */
#include "engine/services/GamesProfile.h"

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

std::string GamesProfile::Serialize() const {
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

bool GamesProfile::Parse(std::string_view text, GamesProfile& out) {
  // The false turns exceptions off: a syntax error yields a discarded value, tested next.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || root.value("format", "") != "brimvault-games-profile") return false;
  const auto achievementsIt = root.find("achievements");
  const auto boardsIt = root.find("leaderboards");
  const auto unlocksIt = root.find("unlocks");
  if (achievementsIt == root.end() || !achievementsIt->is_object() || boardsIt == root.end() ||
      !boardsIt->is_object() || unlocksIt == root.end() || !unlocksIt->is_number_integer())
    return false;
  GamesProfile parsed;
  parsed.unlocks = unlocksIt->get<int64_t>();
  for (const auto& [id, s] : achievementsIt->items()) {
    if (!s.is_object()) return false;
    const auto steps = s.find("steps"), unlocked = s.find("unlocked"), at = s.find("unlockedAt"), order = s.find("order");
    if (steps == s.end() || !steps->is_number_integer() || unlocked == s.end() || !unlocked->is_boolean() ||
        at == s.end() || !at->is_number_integer() || order == s.end() || !order->is_number_integer())
      return false;
    const int64_t stepCount = steps->get<int64_t>();
    // Checked while still 64 bits wide, so the cast to int below cannot overflow.
    if (stepCount < 0 || stepCount > 1000000000) return false;
    parsed.achievements[id] = {static_cast<int>(stepCount), unlocked->get<bool>(), at->get<int64_t>(),
                               order->get<int64_t>()};
  }
  for (const auto& [id, list] : boardsIt->items()) {
    if (!list.is_array()) return false;
    // Creates the board even when its list is empty. Scores keep the order of the text; nothing
    // here sorts them.
    std::vector<Score>& scores = parsed.leaderboards[id];
    for (const Json& s : list) {
      if (!s.is_object()) return false;
      const auto score = s.find("score"), at = s.find("at");
      if (score == s.end() || !score->is_number_integer() || at == s.end() || !at->is_number_integer()) return false;
      scores.push_back({score->get<int64_t>(), at->get<int64_t>()});
    }
  }
  out = std::move(parsed);
  return true;
}

// Seconds before 1970 round down to their day: -1 becomes day -1, which is 31 Dec 1969.
std::string DateText(int64_t secondsSinceEpoch) {
  // civil date from days since 1970 (Howard Hinnant's algorithm), so no time-zone tables
  int64_t days = secondsSinceEpoch >= 0 ? secondsSinceEpoch / 86400 : (secondsSinceEpoch - 86399) / 86400;
  // Counts days from 1 March of year 0 instead of 1970, so a leap day falls at the end of its
  // year.
  days += 719468;
  // An era is 400 years, or 146097 days, after which the calendar repeats. Second 0 is day 719468:
  // era 4, day 135080 within it.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // Takes out the leap days before dividing by 365: (135080 - 92 + 3 - 0) / 365 gives year 369 of
  // the era, and doy is then 306.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 306 gives mp 10, which is January, and day 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year: 369
  // + 1600 + 1 = 1970.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

}  // namespace engine
