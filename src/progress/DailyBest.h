#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

// The best distance of each day's run, for the last days, in the data folder's
// "daily-best.json". A file the game cannot read is kept aside under another name and the
// game starts without it; one it cannot move aside is never written over.
class DailyBest {
 public:
  struct Day {
    std::string date;  // "YYYY-MM-DD"
    int32_t distance = 0;
    bool operator==(const Day&) const = default;
  };
  static constexpr int kDaysKept = 30;
  static constexpr size_t kMaxFileBytes = size_t{16} << 10;
  static constexpr const char* kFileName = "daily-best.json";

  // Reads the file of a data folder ("" keeps the days in memory only).
  void Load(const std::string& dataDir, engine::Log& log);
  // The day's best, 0 when it has none.
  int32_t Best(const std::string& date) const;
  // A run of the day went this far: true when that beats the day's best, which is then stored.
  // Days older than the kept ones, counted back from this day, are let go.
  bool Record(const std::string& date, int32_t distance);
  const std::vector<Day>& days() const { return kept; }

  static bool Parse(std::string_view text, std::vector<Day>& out, std::string* why = nullptr);
  static std::string Serialize(const std::vector<Day>& days);

 private:
  std::string path;
  engine::Log* log = nullptr;
  bool writesBlocked = false;
  std::vector<Day> kept;  // oldest first
};
