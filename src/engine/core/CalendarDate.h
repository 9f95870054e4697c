#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the calendar (UTC), as the hosts hand it to the game: the daily run is that day's.
struct CalendarDate {
  int year = 2026;
  int month = 1;
  int day = 1;

  // "YYYY-MM-DD" of a day that exists (2027-02-29 does not), years 2000 to 9999; nothing else.
  static std::optional<CalendarDate> Parse(std::string_view text);
  // The day it is now in UTC, by the system's clock.
  static CalendarDate TodayUtc();
  std::string Text() const;
  // Days since 1970-01-01, so that two dates can be told apart by how far they lie.
  int64_t DayNumber() const;
};

}  // namespace engine
