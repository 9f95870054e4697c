#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/RateManager.h"
#include "support/FileText.h"
#include "support/LocalServices.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// One start of the game on a data folder: the review manager counts it, and the store's flow
// runs as far as it goes in a few seconds.
struct Start {
  engine::World world;
  explicit Start(const TempFolder& folder, engine::ReviewQaMode mode = engine::ReviewQaMode::Normal)
      : world([&] {
          engine::WorldConfig c = QuietWorld();
          c.dataDir = folder.path().string();
          return c;
        }()) {
    // Set before the manager exists, because its request is made during the frames this
    // constructor runs.
    LocalReview(world).SetMode(mode);
    world.CreateObject("RateManager").AddComponent<RateManager>();
    RunFor(world, 2);
  }
};

TEST(RateManager, CountsStartsAndAsksOnlyOnTheFifthAndTenth) {
  TempFolder folder("rate");
  {
    // The block closes this start's world before the next one opens on the same folder.
    Start first(folder);
    EXPECT_EQ(first.world.settings().GetInt("rate"), 1);
    EXPECT_EQ(LocalReview(first.world).requests(), 0);
  }
  for (int start = 2; start <= 11; ++start) {
    Start s(folder);
    EXPECT_EQ(s.world.settings().GetInt("rate"), start);
    const bool asks = start == 5 || start == 10;
    EXPECT_EQ(LocalReview(s.world).requests(), asks ? 1 : 0) << "start " << start;
    EXPECT_EQ(LocalReview(s.world).cardShown(), asks) << "start " << start;
  }
}

TEST(RateManager, AFailedRequestOnTheFifthStartIsNotRepeatedOnTheSixth) {
  TempFolder folder("rate");
  {
    engine::World w([&] {
      engine::WorldConfig c = QuietWorld();
      c.dataDir = folder.path().string();
      return c;
    }());
    // Four starts already counted make the next one the fifth, which asks.
    w.settings().SetInt("rate", 4);
  }
  {
    Start fifth(folder, engine::ReviewQaMode::Fails);
    EXPECT_EQ(LocalReview(fifth.world).requests(), 1);
    EXPECT_FALSE(LocalReview(fifth.world).cardShown());
    EXPECT_EQ(fifth.world.routines().Count(), 0u);  // the routine ended quietly
  }
  Start sixth(folder);
  // The failed fifth start was still counted, so the sixth is past the point of asking.
  EXPECT_EQ(sixth.world.settings().GetInt("rate"), 6);
  EXPECT_EQ(LocalReview(sixth.world).requests(), 0);
}

TEST(RateManager, TheRoutineWaitsForThePlayersAnswerAndThenEnds) {
  TempFolder folder("rate");
  {
    engine::World w([&] {
      engine::WorldConfig c = QuietWorld();
      c.dataDir = folder.path().string();
      return c;
    }());
    w.settings().SetInt("rate", 9);
  }
  Start tenth(folder);
  ASSERT_TRUE(LocalReview(tenth.world).cardShown());
  // After two seconds the routine is still alive, held by the open card.
  EXPECT_EQ(tenth.world.routines().Count(), 1u);
  ASSERT_TRUE(LocalReview(tenth.world).Rate(5));
  // The routine notices the answer in a later frame, so it needs a few to end.
  RunFor(tenth.world, 0.2);
  EXPECT_EQ(tenth.world.routines().Count(), 0u);
  EXPECT_EQ(LocalReview(tenth.world).storedAnswer(), 5);
}

// A tampered count: one at the top of its range stays there (it never wraps to a negative count
// that would count up to the asking starts again); one of another kind is not a count, and the
// store starting afresh counts this start as the first.
TEST(RateManager, ATamperedCountNeitherWrapsNorReadsAsAnother) {
  const struct {
    const char* settings;
    int stored;  // after the start
  } cases[] = {
      {R"({"format":"brimvault-settings","version":1,"ints":{"rate":2147483647},"floats":{},"strings":{}})", 2147483647},
      {R"({"format":"brimvault-settings","version":1,"ints":{"rate":2147483646},"floats":{},"strings":{}})", 2147483647},
      {R"({"format":"brimvault-settings","version":1,"ints":{},"floats":{"rate":4.0},"strings":{}})", 1},
  };
  for (const auto& c : cases) {
    TempFolder folder("rate");
    WriteFileText(folder / "settings.json", c.settings);
    Start s(folder);
    EXPECT_EQ(s.world.settings().GetInt("rate"), c.stored) << c.settings;
    EXPECT_EQ(LocalReview(s.world).requests(), 0) << c.settings;
  }
}

}  // namespace
