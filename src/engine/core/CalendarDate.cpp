/*
 * Reads, writes and counts calendar days. Text becomes a date by checking its shape, then its
 * digits, then its ranges, while the clock's seconds become a day count that is turned into a
 * date. Both directions of the day count use years that start in March.
 */
#include "engine/core/CalendarDate.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

// The civil calendar from a day count (Howard Hinnant's days_from_civil, and back).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts the leap day last:
  // 2024-02-29 is day 365 (from 0) of 2023.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CalendarDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing: the era's last day, 146096, becomes 145999 and gives
  // year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  return CalendarDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Does no bounds check: the caller makes sure that from + count lies within the text.
bool Digits(std::string_view text, size_t from, size_t count, int& out) {
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate date;
  if (!Digits(text, 0, 4, date.year) || !Digits(text, 5, 2, date.month) || !Digits(text, 8, 2, date.day))
    return std::nullopt;
  // The month is checked first because DaysIn uses it as an index.
  if (date.year < 2000 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysIn(date.year, date.month))
    return std::nullopt;
  return date;
}

CalendarDate CalendarDate::TodayUtc() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t days = std::chrono::duration_cast<std::chrono::seconds>(now).count() / 86400;
  CalendarDate today = CivilFromDays(days);
  // a clock set before the game's time reads as the game's first day
  return today.year < 2000 ? CalendarDate{} : today;
}

std::string CalendarDate::Text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// 1970-01-01 gives 0, and earlier days are negative.
int64_t CalendarDate::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

}  // namespace engine
