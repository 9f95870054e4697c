// The day's run through the real headless executable: its track comes from the day alone, the
// same for every player that day whatever they do, another day's is another track, and a
// play's track is the world's as before.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

using Json = nlohmann::json;

namespace {

// A dump each half second from the menu on, for `seconds`.
std::string DailyDumps(double seconds, const std::string& more = "") {
  std::ostringstream script;
  for (double at = 4; at < seconds; at += 0.5) script << "{\"at\":" << at << ",\"dump\":\"t\"}\n";
  return script.str() + more;
}

// What each module of the day's track held when it was laid, by its place in the order of laying,
// from the modules far ahead of the runner that it has not touched yet.
using DayTrack = std::map<uint64_t, std::pair<std::string, std::string>>;

DayTrack DailyTrackOf(const std::vector<Json>& snapshots, int* deaths = nullptr, int* continues = nullptr) {
  DayTrack track;
  for (const Json& s : snapshots) {
    if (!s.contains("track") || !s["run"]["daily"].get<bool>()) continue;
    for (const Json& m : s["track"]["ahead"]) {
      const auto laid = m["laid"].get<uint64_t>();
      const std::pair<std::string, std::string> seen{m["name"], m["holds"]};
      const auto [it, fresh] = track.emplace(laid, seen);
      // a module keeps what it was laid with until the runner reaches it
      EXPECT_EQ(it->second, seen) << "module " << laid << " changed at " << s["time"];
    }
    if (deaths && s.contains("bot")) *deaths = s["bot"]["deaths"];
    if (continues && s.contains("bot")) *continues = s["bot"]["continues"];
  }
  return track;
}

// The modules both tracks hold, and how many of them are alike.
std::pair<size_t, size_t> Alike(const DayTrack& a, const DayTrack& b) {
  size_t both = 0, same = 0;
  for (const auto& [laid, module] : a) {
    const auto other = b.find(laid);
    if (other == b.end()) continue;
    ++both;
    if (other->second == module) ++same;
  }
  return {both, same};
}

TEST(DailyRunHeadless, EveryPlayerOfTheDayMeetsTheSameTrackWhateverTheyDo) {
  const std::string day = " --date 2026-12-31";
  // a clean run far along the track
  const auto clean = Snapshots("--bot perfect --daily --distance 600 --seed 1" + day, DailyDumps(200));
  // another world's seed, a careless player who dies and continues, and a pause on the way
  int deaths = 0, continues = 0;
  const auto careless = DailyTrackOf(
      Snapshots("--bot casual --daily --runs 4 --life 9 --seed 5" + day,
                DailyDumps(200, "{\"at\":30,\"call\":\"GameManager.IsPauded\"}\n"
                                "{\"at\":31.5,\"call\":\"GameManager.IsPauded\"}\n")),
      &deaths, &continues);
  EXPECT_GE(deaths, 3);
  EXPECT_GE(continues, 2);
  const DayTrack reference = DailyTrackOf(clean);
  ASSERT_GE(reference.size(), 120u);
  const auto [both, same] = Alike(reference, careless);
  EXPECT_GE(both, 60u);  // past the opening stretch and through the continues
  EXPECT_EQ(same, both);
  // a run of the day after a normal one in the same session: a restart, then the day's run again
  int restarted = 0;
  const auto again = DailyTrackOf(Snapshots("--bot good --daily --runs 3 --seed 8" + day, DailyDumps(240)), &restarted);
  const auto [bothAgain, sameAgain] = Alike(reference, again);
  EXPECT_GE(bothAgain, 100u);
  EXPECT_EQ(sameAgain, bothAgain);
}

TEST(DailyRunHeadless, AnotherDayLaysAnotherTrack) {
  const auto today = DailyTrackOf(Snapshots("--bot perfect --daily --distance 300 --date 2026-12-31", DailyDumps(100)));
  const auto tomorrow = DailyTrackOf(Snapshots("--bot perfect --daily --distance 300 --date 2027-01-01", DailyDumps(100)));
  const auto [both, same] = Alike(today, tomorrow);
  ASSERT_GE(both, 50u);
  // the opening's first straights are plain on every day; what follows differs
  EXPECT_LT(same, both / 2);
}

TEST(DailyRunHeadless, TheSnapshotSaysWhichRunPlays) {
  const std::string script = "{\"at\":2,\"call\":\"GameManager.OnDailyGame\"}\n"  // the first press: the tutorial
                             "{\"at\":2.5,\"dump\":\"tutorial\"}\n"
                             "{\"at\":3,\"call\":\"GameManager.OnDailyGame\"}\n"
                             "{\"at\":11,\"dump\":\"daily\"}\n"
                             "{\"at\":12.5,\"call\":\"Character.HitAttack\"}\n"
                             "{\"at\":14,\"call\":\"GameManager.Restart\"}\n"
                             "{\"at\":16,\"dump\":\"after\"}\n";
  std::map<std::string, Json> at;
  for (const Json& s : Snapshots("--date 2026-02-28", script)) at[s["label"]] = s;
  EXPECT_EQ(at["tutorial"]["run"]["daily"], false);
  EXPECT_EQ(at["tutorial"]["run"]["date"], nullptr);
  EXPECT_EQ(at["daily"]["state"], "playing");
  EXPECT_EQ(at["daily"]["run"]["daily"], true);
  EXPECT_EQ(at["daily"]["run"]["date"], "2026-02-28");
  EXPECT_EQ(at["after"]["run"]["daily"], false);
  EXPECT_EQ(at["after"]["run"]["date"], nullptr);
}

TEST(DailyRunHeadless, APlaysTrackIsTheWorldsWhateverTheDay) {
  const std::string script = "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                             "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"
                             "{\"at\":12,\"dump\":\"a\"}\n{\"at\":20,\"dump\":\"b\"}\n";
  const auto one = Snapshots("--seed 3 --date 2026-12-31", script);
  const auto other = Snapshots("--seed 3 --date 2027-06-15", script);
  ASSERT_EQ(one.size(), other.size());
  for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i], other[i]) << one[i]["label"];
}

TEST(DailyRunHeadless, ABadDateIsRefused) {
  for (const char* bad : {"2026-02-29", "2026-13-01", "26-12-31", "2026-12-31x", "1999-12-31", "today"}) {
    SCOPED_TRACE(bad);
    const HeadlessRun run = RunHeadlessWith(std::string("--date ") + bad + " --frames 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--date takes a day of the calendar as YYYY-MM-DD"), std::string::npos) << run.err;
  }
  EXPECT_EQ(RunHeadlessWith("--date 2028-02-29 --frames 1").exitCode, 0);
}

}  // namespace

namespace {

// The day's best is kept per day in the data folder and goes to the daily board; a shorter run
// of the same day leaves it, and another day starts its own.
TEST(DailyRunHeadless, TheDaysBestIsKeptAndPostedOnTheDailyBoard) {
  TempFolder folder("daily-best-run");
  const std::string data = " --data-dir " + folder.path().string();
  const Json first = Snapshots("--bot good --daily --runs 1 --seed 4 --date 2026-12-31" + data, "").back();
  const int best = first["run"]["distance"];
  ASSERT_GT(best, 0);
  EXPECT_EQ(first["dailyBest"]["today"], best);
  ASSERT_EQ(first["services"]["games"]["dailyLeaderboard"].size(), 1u);
  EXPECT_EQ(first["services"]["games"]["dailyLeaderboard"][0]["score"], best);
  // a careless run the same day, and one the next day
  const Json shorter = Snapshots("--bot casual --daily --runs 1 --life 3 --seed 4 --date 2026-12-31" + data, "").back();
  ASSERT_LT(shorter["run"]["distance"].get<int>(), best);
  EXPECT_EQ(shorter["dailyBest"]["today"], best);
  const Json next = Snapshots("--bot casual --daily --runs 1 --life 3 --seed 4 --date 2027-01-01" + data, "").back();
  EXPECT_EQ(next["dailyBest"]["today"], next["run"]["distance"]);
  EXPECT_EQ(next["dailyBest"]["days"],
            Json::parse(R"([{"date":"2026-12-31","distance":)" + std::to_string(best) + "},{\"date\":\"2027-01-01\",\"distance\":" +
                        std::to_string(next["run"]["distance"].get<int>()) + "}]"));
}

}  // namespace
