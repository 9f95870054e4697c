/*
 * Checks the totals and choices Savadata keeps in the settings: defaults, spending, the limits of
 * addition, best distance and avatar ownership. Each test builds a world first and then takes the
 * shared instance, planting values straight into that world's settings where it needs them. The
 * Set methods don't all replace: the totals add, distance keeps the larger value, and only some
 * simply store what they are given.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/World.h"
#include "progress/Savadata.h"
#include "support/TestWorld.h"

namespace {

TEST(Savadata, AFirstStartWritesTheNineDefaultsAndKeepsWhatExists) {
  engine::World world(QuietWorld());
  // Planted before Savadata is asked for, so filling in defaults must leave an existing key alone.
  world.settings().SetInt("score", 7);
  Savadata& save = Savadata::Instance();
  EXPECT_EQ(save.GetScore(), 7);  // kept
  EXPECT_EQ(save.GetDiamont(), 20);
  EXPECT_EQ(save.GetHammer(), 0);
  EXPECT_EQ(save.GetBook(), 0);
  EXPECT_EQ(save.GetCup(), 0);
  EXPECT_EQ(save.GetDistance(), 0);
  EXPECT_EQ(save.GetAvatar(), 1);
  EXPECT_EQ(save.GetCurrentAvatar(), 0);
  EXPECT_EQ(save.GetTutor(), 0);
  for (const char* key : {"score", "diamont", "hammer", "book", "cup", "distance", "avatar", "currentAvatar", "tutor"})
    EXPECT_TRUE(world.settings().HasKey(key)) << key;
}

TEST(Savadata, SpendsOnlyWhatTheBalanceCovers) {
  const struct {
    int balance, spend;
    bool ok;
    int after;
  } cases[] = {{50, 50, true, 0},
               {50, 51, false, 50},
               {50, 0, true, 50},
               {20, 5, true, 15},
               // spending a negative amount would be a gift; the lowest int would wrap the balance
               {50, -1, false, 50},
               {50, INT32_MIN, false, 50}};
  for (const auto& c : cases) {
    // A new world for each row keeps one row's balance out of the next.
    engine::World world(QuietWorld());
    Savadata& save = Savadata::Instance();
    // Score and diamonds get the same balance because both must follow the same spending rule.
    world.settings().SetInt("score", c.balance);
    world.settings().SetInt("diamont", c.balance);
    EXPECT_EQ(save.UseScore(c.spend), c.ok) << c.balance << " - " << c.spend;
    EXPECT_EQ(save.GetScore(), c.after);
    EXPECT_EQ(save.UseDiamont(c.spend), c.ok);
    EXPECT_EQ(save.GetDiamont(), c.after);
  }
}

TEST(Savadata, TotalsHoldAtTheThirtyTwoBitLimitInsteadOfWrapping) {
  // The last row must not be clamped: 2147483647 + (-2147483648) is -1, which fits. The others
  // that pass a limit stay on it, such as 50 + INT32_MAX.
  const struct {
    int stored, added, after;
  } cases[] = {{50, INT32_MAX, INT32_MAX},
               {INT32_MAX, 1, INT32_MAX},
               {INT32_MAX - 1, 1, INT32_MAX},
               {-5, INT32_MIN, INT32_MIN},
               {INT32_MAX, INT32_MIN, -1}};
  for (const auto& c : cases) {
    engine::World world(QuietWorld());
    Savadata& save = Savadata::Instance();
    for (const char* key : {"score", "diamont", "hammer", "book", "cup"}) world.settings().SetInt(key, c.stored);
    save.SetScore(c.added);
    save.SetDiamont(c.added);
    save.SetHammer(c.added);
    save.SetBook(c.added);
    save.SetCup(c.added);
    for (int got : {save.GetScore(), save.GetDiamont(), save.GetHammer(), save.GetBook(), save.GetCup()})
      EXPECT_EQ(got, c.after) << c.stored << " + " << c.added;
  }
}

TEST(Savadata, TotalsAddBestDistanceKeepsTheBestAndOwnershipOnlyGrows) {
  engine::World world(QuietWorld());
  Savadata& save = Savadata::Instance();
  // Adding 0 reveals the starting score of 50, and adding 12 then gives 62, so the method adds
  // where its name suggests replacing.
  save.SetScore(0);
  EXPECT_EQ(save.GetScore(), 50);
  save.SetScore(12);
  EXPECT_EQ(save.GetScore(), 62);
  save.SetCup(3);
  save.SetCup(4);
  EXPECT_EQ(save.GetCup(), 7);

  save.SetDistance(300);
  save.SetDistance(300);
  // Neither an equal nor a shorter distance changes the best, while 301 does.
  save.SetDistance(299);
  EXPECT_EQ(save.GetDistance(), 300);
  save.SetDistance(301);
  EXPECT_EQ(save.GetDistance(), 301);

  // Ownership combines as bits: the default 1 with 2 gives 3, and a second 2 leaves it at 3, where
  // plain addition would reach 5.
  save.SetAvatar(2);
  EXPECT_EQ(save.GetAvatar(), 3);
  save.SetAvatar(2);
  EXPECT_EQ(save.GetAvatar(), 3);

  // These two store the value as given, with no adding or combining.
  save.SetCurrentAvatar(4);
  save.SetTutor(1);
  EXPECT_EQ(save.GetCurrentAvatar(), 4);
  EXPECT_EQ(save.GetTutor(), 1);
}

}  // namespace
