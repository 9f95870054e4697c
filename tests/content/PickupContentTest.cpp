#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "content/SceneParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

namespace {

// A pickup's look turns and bobs by its own spin's time, whichever pickups turned before it in
// the frame: coins laid at different moments each keep their own pose, coins laid together
// share one, and a coin stands on its edge while a diamond does not.
TEST(PickupContent, EachLookTurnsByItsOwnSpinsTime) {
  engine::World world(QuietWorld());
  content::AddPickupContent(world);
  const engine::Template& coin = *world.templates().Find("Coin");
  const engine::Template& gem = *world.templates().Find("Diamont");
  engine::GameObject& early = world.Instantiate(coin);
  engine::GameObject& earlyGem = world.Instantiate(gem);
  RunFor(world, 0.3);
  engine::GameObject& late = world.Instantiate(coin);
  engine::GameObject& lateTwin = world.Instantiate(coin);
  RunFor(world, 0.5);
  const engine::Quat onEdge = engine::Euler(90, 0, 0);
  struct Expect {
    engine::GameObject* pickup;
    bool flat;
  } cases[] = {{&early, true}, {&earlyGem, false}, {&late, true}, {&lateTwin, true}};
  for (const Expect& c : cases) {
    engine::GameObject& look = c.pickup->GetChild(1);
    const float s = engine::RepeatTime(look.GetComponent<engine::Animator>()->stateTime(), 1.6f);
    const engine::Quat turn = engine::Euler(0, 360.0f * s / 1.6f, 0) * (c.flat ? onEdge : engine::Identity());
    EXPECT_EQ(std::memcmp(&look.transform().localRotation(), &turn, sizeof turn), 0) << c.pickup->name << " at " << s;
    EXPECT_EQ(look.transform().localPosition().y, 0.5f + 0.08f * std::sin(s / 1.6f * 6.2831853f));
  }
  const auto& a = early.GetChild(1).transform().localRotation();
  const auto& b = late.GetChild(1).transform().localRotation();
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0) << "laid apart, turned apart";
}

}  // namespace
