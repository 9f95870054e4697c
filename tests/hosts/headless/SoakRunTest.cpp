#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

namespace {

// The growth compares the memory after the base run with the memory after the last: read at
// the same moment of a run, with nothing between them when they are the same run. Read while
// the session's last snapshot is built, the end took in the snapshot itself (a third of a
// megabyte, as much as a slow leak shows over a short soak).
TEST(SoakRun, MemoryIsReadAsARunEndsNotWhileTheSnapshotIsBuilt) {
  const auto snapshots = Snapshots("--bot casual --seed 1 --runs 2 --soak --soak-base 2 --life 4", "");
  ASSERT_FALSE(snapshots.empty());
  const auto& soak = snapshots.back()["soak"];
  ASSERT_EQ(soak["runs"], 2) << soak.dump();
  EXPECT_EQ(soak["baseRun"], 2);
  EXPECT_GT(soak["rssStart"].get<uint64_t>(), 0u);
  EXPECT_EQ(soak["rssEnd"], soak["rssBase"]) << soak.dump();
  EXPECT_EQ(soak["growth"], 0.0);
}

}  // namespace
