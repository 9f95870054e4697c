// The kept recordings as the menu's shelf lists them: newest first, dated by their names, with
// the distance and avatar of each session's best run from the summary kept beside it; a summary
// that is not the game's is kept aside and never shown as a distance. A session writes that
// summary at its game overs, and answers the shelf: its rows, and the one chosen to watch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/StringTable.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "hosts/common/GameSession.h"
#include "hosts/common/ReplayLibrary.h"
#include "support/FileText.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "ui/Localization.h"
#include "ui/ReplayShelf.h"

namespace fs = std::filesystem;

namespace {

TEST(ReplayLibrary, ListsTheKeptRecordingsNewestFirstWithTheirSummaries) {
  TempFolder data("library");
  const fs::path replays = data / "replays";
  fs::create_directories(replays);
  struct Case {
    const char* name;
    const char* summary;  // nullptr: none
    int distance;
    const char* avatar;
    bool keptAside;
  };
  const Case cases[] = {
      {"20261231-035105-123.replay", R"({"distance":254,"avatar":"Knight"})", 254, "Knight", false},
      {"20261231-010000-000.replay", nullptr, -1, "", false},
      {"20261230-210000-001.replay", "garbage", -1, "", true},
      {"20261230-200000-001.replay", R"({"distance":-5,"avatar":"Knight"})", -1, "", true},
      {"20261230-190000-001.replay", R"({"distance":80,"avatar":"../../settings"})", -1, "", true},
      {"20261230-180000-001.replay", R"({"distance":1e30,"avatar":"Archer"})", -1, "", true},
  };
  for (const Case& c : cases) {
    WriteFileText(replays / c.name, "{}\n");
    if (c.summary) WriteFileText(replays / (std::string(c.name) + ".summary"), c.summary);
  }
  // the summary of a recording removed to make room
  WriteFileText(replays / "20261201-000000-000.replay.summary", R"({"distance":9,"avatar":"Knight"})");

  const std::vector<ReplayShelf::Entry> listed = hosts::ReplayLibrary::List(data.path().string());
  ASSERT_EQ(listed.size(), std::size(cases));
  for (size_t i = 0; i < listed.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::path(listed[i].path).filename(), c.name);
    EXPECT_EQ(listed[i].distance, c.distance);
    EXPECT_EQ(listed[i].avatar, c.avatar);
    EXPECT_EQ(fs::exists(replays / (std::string(c.name) + ".summary.unreadable")), c.keptAside);
  }
  EXPECT_EQ(listed[0].date, "2026-12-31 03:51");
  EXPECT_FALSE(fs::exists(replays / "20261201-000000-000.replay.summary")) << "an orphan summary goes";
  EXPECT_EQ(hosts::ReplayLibrary::DateOf("notes.replay"), "");
  EXPECT_EQ(hosts::ReplayLibrary::DateOf("20261331-000000-000.replay"), "");
}

TEST(ReplayLibrary, TheShelfShowsARecordingsDateTheWayOfTheLanguageInUse) {
  engine::World world(QuietWorld());
  Localization& strings = world.Get<Localization>();
  strings.SetTable(content::StringTable());
  const struct {
    Language language;
    const char* date;
    const char* shown;
  } cases[] = {
      {Language::English, "2026-12-31 03:51", "31 Dec 2026 03:51"},
      {Language::Portuguese, "2026-02-01 23:05", "1 fev 2026, 23:05"},
      {Language::Spanish, "2027-01-09 00:00", "9 ene 2027, 00:00"},
      {Language::French, "2026-08-15 12:30", "15 août 2026 à 12:30"},
      {Language::German, "2026-03-07 08:00", "7. März 2026, 08:00"},
      // what is not a date of the library's shape shows as it is
      {Language::German, "20261231-old", "20261231-old"},
      {Language::English, "2026-13-01 00:00", "2026-13-01 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    strings.Choose(1 + static_cast<int>(c.language));
    EXPECT_EQ(ReplayShelf::DateText(strings, c.date), c.shown);
  }
}

TEST(ReplayLibrary, ASessionFillsTheShelfAndHandsTheChosenRecordingToItsHost) {
  TempFolder data("library-session");
  const fs::path replays = data / "replays";
  fs::create_directories(replays);
  const std::string older = (replays / "20261230-210000-001.replay").string();
  WriteFileText(older, "{}\n");
  ASSERT_TRUE(hosts::ReplayLibrary::WriteSummary(older, 120, "Archer"));

  engine::WorldConfig config;
  config.dataDir = data.path().string();
  config.logToStderr = false;
  hosts::GameSession session(config);
  session.Resize(1080, 1920);
  std::string error;
  const std::string mine = (replays / "20261231-040000-000.replay").string();
  ASSERT_TRUE(session.Record(mine, error)) << error;
  session.BuildScene();
  ReplayShelf* shelf = ReplayShelf::Of(session.world());
  ASSERT_NE(shelf, nullptr);
  for (int i = 0; i < 10; ++i) session.Frame(1.0 / 60);

  shelf->ShowReplays();
  session.Frame(1.0 / 60);
  ASSERT_EQ(shelf->entries().size(), 2u) << "this session's recording and the older one";
  EXPECT_EQ(shelf->entries()[0].path, mine);
  EXPECT_EQ(shelf->entries()[1].distance, 120);
  EXPECT_EQ(shelf->entries()[1].avatar, "Archer");

  std::string path;
  EXPECT_EQ(session.TakeShelfRequest(path), ReplayShelf::Request::None);
  shelf->WatchReplay(1);
  session.Frame(1.0 / 60);
  EXPECT_EQ(session.TakeShelfRequest(path), ReplayShelf::Request::Watch);
  EXPECT_EQ(path, older);
  EXPECT_EQ(session.TakeShelfRequest(path), ReplayShelf::Request::None) << "taken once";
  shelf->WatchReplay(7);  // no such row
  session.Frame(1.0 / 60);
  EXPECT_EQ(session.TakeShelfRequest(path), ReplayShelf::Request::None);

  // a game over keeps the session's best run beside its recording; a shorter one after it does not
  GameManager* gm = session.world().FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  int32_t distance = 0;
  std::string avatar;
  EXPECT_FALSE(hosts::ReplayLibrary::ReadSummary(mine, distance, avatar)) << "no run has ended yet";
  for (const int32_t run : {321, 90}) {
    gm->distance = run;
    gm->Stategame(State::gameOver);
    session.Frame(1.0 / 60);
    gm->Stategame(State::playing);
    session.Frame(1.0 / 60);
  }
  ASSERT_TRUE(hosts::ReplayLibrary::ReadSummary(mine, distance, avatar));
  EXPECT_EQ(distance, 321);
  EXPECT_EQ(avatar, "Knight");
}

}  // namespace
