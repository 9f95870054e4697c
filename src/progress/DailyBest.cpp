/*
 * Keeps the longest distance of each day in a list sorted by date and mirrors that list to a JSON
 * file. Load fills the list through Parse, Best looks a day up, and Record changes the list, trims
 * it and writes the whole of it back through Serialize. Load has to come before Record for
 * anything to reach the disk, since it sets both the path and the log. When the path is empty or
 * writes are blocked, the same calls work on memory alone.
 */
#include "progress/DailyBest.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/CalendarDate.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"

using engine::AtomicFile;
using engine::StoredJson;

namespace {

constexpr const char* kFormat = "brimvault-daily-best";
// a run's distance is an int32 of metres
constexpr int64_t kMaxDistance = INT32_MAX;

// An unreadable date counts as day 0 and would sort before real days, so Parse and Record check a
// date before it gets into the list.
int64_t DayNumber(const std::string& date) {
  const std::optional<engine::CalendarDate> day = engine::CalendarDate::Parse(date);
  return day ? day->DayNumber() : 0;
}

}  // namespace

// The text is read into a local list and handed over only once every entry has passed, so a
// refusal leaves `out` as it was. `why` may be null.
bool DailyBest::Parse(std::string_view text, std::vector<Day>& out, std::string* why) {
  const auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  std::string unread;
  const std::optional<nlohmann::json> root = StoredJson::ParseFile(text, kFormat, 1, "a daily best file", &unread);
  if (!root) return refuse(unread);
  const auto days = root->find("days");
  if (days == root->end() || !days->is_array()) return refuse("it has no list of days");
  if (days->size() > static_cast<size_t>(kDaysKept)) return refuse("it holds more than " + std::to_string(kDaysKept) + " days");
  std::vector<Day> read;
  for (const nlohmann::json& entry : *days) {
    if (!entry.is_object()) return refuse("a day is not an object");
    const std::optional<std::string> date = StoredJson::String(entry, "date");
    if (!date || !engine::CalendarDate::Parse(*date)) return refuse("a day's date is not YYYY-MM-DD");
    const auto distance = entry.find("distance");
    const std::optional<int64_t> metres =
        distance == entry.end() ? std::nullopt : StoredJson::Whole(*distance, 0, kMaxDistance);
    if (!metres) return refuse("the distance of " + *date + " is not a whole number of metres");
    // oldest first, each day once
    if (!read.empty() && DayNumber(read.back().date) >= DayNumber(*date)) return refuse("the days are not in order");
    read.push_back({*date, static_cast<int32_t>(*metres)});
  }
  out = std::move(read);
  return true;
}

std::string DailyBest::Serialize(const std::vector<Day>& days) {
  nlohmann::json list = nlohmann::json::array();
  for (const Day& day : days) list.push_back({{"date", day.date}, {"distance", day.distance}});
  return nlohmann::json{{"format", kFormat}, {"version", 1}, {"days", list}}.dump(2) + "\n";
}

void DailyBest::Load(const std::string& dataDir, engine::Log& logTo) {
  log = &logTo;
  kept.clear();
  writesBlocked = false;
  path = dataDir.empty() ? std::string() : dataDir + "/" + kFileName;
  if (path.empty() || !AtomicFile::Exists(path)) return;
  std::string why;
  const std::optional<std::string> text = AtomicFile::Read(path, kMaxFileBytes, &why);
  if (text && Parse(*text, kept, &why)) return;
  kept.clear();
  const std::string aside = AtomicFile::KeepAside(path);
  // An empty name means the bad file is still in place. Blocking writes keeps Record from
  // replacing it, while the bests go on in memory.
  if (aside.empty()) {
    writesBlocked = true;
    logTo.Error("daily best " + path + " cannot be read (" + why + ") or moved aside; it is not written this run");
  } else {
    logTo.Warning("daily best " + path + " cannot be read (" + why + "); kept as " + aside);
  }
}

int32_t DailyBest::Best(const std::string& date) const {
  for (const Day& day : kept)
    if (day.date == date) return day.distance;
  return 0;
}

bool DailyBest::Record(const std::string& date, int32_t distance) {
  // A day without an entry has a best of 0, so a distance of 0 is turned down here and never makes
  // an entry. Equalling the best is not enough either.
  if (!engine::CalendarDate::Parse(date) || distance <= Best(date)) return false;
  const int64_t today = DayNumber(date);
  auto at = std::find_if(kept.begin(), kept.end(), [&](const Day& d) { return d.date == date; });
  if (at != kept.end()) {
    at->distance = distance;
  } else {
    kept.push_back({date, distance});
    // Parse refuses a file whose days are out of order, and the trimming below drops from the
    // front, so a new day must be sorted into place. With 30 days kept and today as day 100, days
    // up to 70 go and 71 to 100 stay.
    std::sort(kept.begin(), kept.end(), [](const Day& a, const Day& b) { return DayNumber(a.date) < DayNumber(b.date); });
  }
  // the kept days are the last ones up to this day (a clock set back keeps the later days too,
  // up to the count)
  std::erase_if(kept, [today](const Day& d) { return DayNumber(d.date) <= today - kDaysKept; });
  while (kept.size() > static_cast<size_t>(kDaysKept)) kept.erase(kept.begin());
  // The list is already changed at this point, so a failed write is logged and the new best still
  // counts for this run.
  if (!path.empty() && !writesBlocked) {
    std::string error;
    if (!AtomicFile::Write(path, Serialize(kept), &error) && log) log->Error("daily best not saved: " + error);
  }
  return true;
}
