// The missions file against .NET's own BinaryFormatter (mono), both ways, through the storage
// tests' oracle program. Skipped where mono is not installed.
#include <gtest/gtest.h>

#include <sstream>

#include "progress/MissionsFile.h"

// The oracle's driver and file helpers belong to the storage tests; this program builds its
// own copy of them rather than a second driver.
#include "engine/storage/NrbfOracleRunner.cpp"
#include "engine/storage/NrbfTestSupport.cpp"
#include "support/OracleFixture.h"

namespace {

// The oracle's listing of a list: "capacity N", then per line its steps as t<progress> for a
// completed step and f<progress> for an open one, "-" for a line with none.
std::string Listing(const std::vector<Missions>& missions, std::int32_t capacity) {
  std::ostringstream text;
  text << "capacity " << capacity << "\n";
  for (const Missions& line : missions) {
    if (line.missionDates.empty()) text << "-";
    for (std::size_t i = 0; i < line.missionDates.size(); ++i) {
      text << (i ? " " : "") << (line.missionDates[i].completed ? 't' : 'f') << line.missionDates[i].progress;
    }
    text << "\n";
  }
  return text.str();
}

using MissionsFileOracle = OracleFixture;

const std::vector<std::vector<Missions>> oracleCases = {
    {},
    {Missions{{{true, 5}, {false, 2}, {false, 0}}}},
    {Missions{{{true, 500}, {true, 1000}, {false, 20}, {false, 0}, {false, 0}}},
     Missions{{{false, 4}, {false, 0}, {false, 0}, {false, 0}, {false, 0}}}, Missions{},
     Missions{{{true, INT32_MIN}, {false, INT32_MAX}}}, Missions{{{true, 3}}}},
};

TEST_F(MissionsFileOracle, FilesTheGameWritesReadInDotNet) {
  for (const auto& missions : oracleCases) {
    const auto file = oracle->Scratch() / "game.dat";
    nrbf_test::WriteBytes(file, MissionsFile::Write(missions));
    const auto run = oracle->Run({"read-missions", file.string()});
    ASSERT_EQ(run.status, 0) << run.text;
    const std::int32_t capacity = missions.empty() ? 0 : (missions.size() <= 4 ? 4 : 8);
    EXPECT_EQ(run.text, Listing(missions, capacity));
  }
}

TEST_F(MissionsFileOracle, FilesDotNetWritesReadInTheGame) {
  for (const auto& missions : oracleCases) {
    for (const std::int32_t capacity : {0, 16}) {
      const std::int32_t asked = capacity == 0 ? (missions.empty() ? 0 : (missions.size() <= 4 ? 4 : 8)) : capacity;
      const auto listing = oracle->Scratch() / "listing.txt";
      const std::string text = Listing(missions, asked);
      nrbf_test::WriteBytes(listing, {text.begin(), text.end()});
      const auto file = oracle->Scratch() / "mono.dat";
      const auto run = oracle->Run({"write-missions", file.string(), listing.string()});
      ASSERT_EQ(run.status, 0) << run.text;
      const std::vector<std::uint8_t> bytes = nrbf_test::ReadBytes(file);
      const MissionsFile::ReadResult read = MissionsFile::Read(bytes);
      ASSERT_TRUE(read.missions) << read.error;
      EXPECT_EQ(*read.missions, missions);
    }
  }
}

}  // namespace
