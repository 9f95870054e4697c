// The day's best store: one best a day, the last thirty days, and a file the game cannot read
// kept aside rather than written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/CalendarDate.h"
#include "engine/core/Log.h"
#include "progress/DailyBest.h"
#include "support/TempFolder.h"

namespace {

std::string DailyFileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DailyBest, KeepsEachDaysBestAndOnlyTheLastThirtyDays) {
  TempFolder folder("daily-best");
  engine::Log log;
  DailyBest store;
  store.Load(folder.path().string(), log);
  EXPECT_EQ(store.Best("2026-12-31"), 0);
  EXPECT_TRUE(store.Record("2026-12-31", 120));
  EXPECT_FALSE(store.Record("2026-12-31", 120));  // equal is no new best
  EXPECT_FALSE(store.Record("2026-12-31", 80));
  EXPECT_TRUE(store.Record("2026-12-31", 300));
  EXPECT_EQ(store.Best("2026-12-31"), 300);

  // forty days in a row: the newest thirty stay, oldest first, and so does the file
  for (int64_t n = 0; n < 40; ++n) {
    engine::CalendarDate day = *engine::CalendarDate::Parse("2027-01-01");
    const int64_t target = day.DayNumber() + n;
    while (day.DayNumber() < target) {  // walk the calendar a day at a time
      if (++day.day > 31 || !engine::CalendarDate::Parse(day.Text())) {
        day.day = 1;
        if (++day.month > 12) day = {day.year + 1, 1, 1};
      }
    }
    ASSERT_TRUE(store.Record(day.Text(), static_cast<int32_t>(10 + n)));
  }
  ASSERT_EQ(store.days().size(), 30u);
  EXPECT_EQ(store.days().front().date, "2027-01-11");
  EXPECT_EQ(store.days().back().date, "2027-02-09");
  EXPECT_EQ(store.Best("2026-12-31"), 0);

  DailyBest again;
  again.Load(folder.path().string(), log);
  EXPECT_EQ(again.days(), store.days());
  EXPECT_TRUE(log.TakeLines().empty());
}

TEST(DailyBest, AFileTheGameCannotReadIsKeptAsideAndNotWrittenOver) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"format\":"},
      {"another format", R"({"format":"brimvault-review","version":1,"days":[]})"},
      {"a negative distance", R"({"format":"brimvault-daily-best","version":1,"days":[{"date":"2026-12-30","distance":-4}]})"},
      {"a distance past 32 bits",
       R"({"format":"brimvault-daily-best","version":1,"days":[{"date":"2026-12-30","distance":4294967396}]})"},
      {"a day that does not exist",
       R"({"format":"brimvault-daily-best","version":1,"days":[{"date":"2026-02-30","distance":4}]})"},
      {"days out of order", R"({"format":"brimvault-daily-best","version":1,"days":[{"date":"2026-12-30","distance":4},)"
                            R"({"date":"2026-12-29","distance":5}]})"},
      {"too large", std::string(DailyBest::kMaxFileBytes + 1, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder("daily-bad");
    const auto file = folder / DailyBest::kFileName;
    std::ofstream(file) << c.text;
    engine::Log log;
    DailyBest store;
    store.Load(folder.path().string(), log);
    EXPECT_TRUE(store.days().empty());
    const auto lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("kept as"), std::string::npos) << lines[0].text;
    const auto aside = folder / (std::string(DailyBest::kFileName) + ".unreadable");
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(DailyFileText(aside), c.text);
    // the game goes on with a fresh store beside what it kept
    EXPECT_TRUE(store.Record("2026-12-31", 50));
    DailyBest again;
    again.Load(folder.path().string(), log);
    EXPECT_EQ(again.Best("2026-12-31"), 50);
  }
}

}  // namespace
