#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

// Three worlds made one after another and ended in every order: after each end, the current
// world is the newest still alive, and none once all have ended.
TEST(World, CurrentIsTheNewestWorldAliveWhateverOrderTheyEndIn) {
  std::array<int, 3> order{0, 1, 2};
  do {
    std::array<std::unique_ptr<engine::World>, 3> worlds;
    for (auto& w : worlds) w = std::make_unique<engine::World>(QuietWorld());
    std::string ended;
    for (int i : order) {
      worlds[static_cast<size_t>(i)].reset();
      ended += std::to_string(i);
      engine::World* newest = nullptr;
      for (auto& w : worlds)
        if (w) newest = w.get();
      EXPECT_EQ(engine::World::CurrentOrNull(), newest) << "ended " << ended;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_THROW(engine::World::Current(), std::logic_error);
}

// The sequence of a test that starts its game again in place: the second world is made
// before the first ends.
TEST(World, AWorldReplacedInPlaceLeavesNoFreedWorldCurrent) {
  auto w = std::make_unique<engine::World>(QuietWorld());
  w = std::make_unique<engine::World>(QuietWorld());
  EXPECT_EQ(&engine::World::Current(), w.get());
  w.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), nullptr);
}

}  // namespace
