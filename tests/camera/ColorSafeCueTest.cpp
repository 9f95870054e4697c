// The colour-safe cues on the game's own hazards and pickups: hidden until the player asks for
// them, shown at once when they do, and kept as chosen when a pooled copy comes back.
#include <gtest/gtest.h>

#include "camera/ColorSafeCue.h"
#include "content/SceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "progress/PlayerSettings.h"
#include "support/TestWorld.h"

namespace {

// the cue under a copy: on the root of a pickup or a shot, on a trap's plate, on a blade
engine::GameObject* CueOf(engine::GameObject& owner) {
  for (size_t i = 0; i < owner.childCount(); ++i) {
    engine::GameObject& child = owner.GetChild(i);
    if (child.name == "ColorSafeCue") return &child;
    if (engine::GameObject* deeper = CueOf(child)) return deeper;
  }
  return nullptr;
}

}  // namespace

TEST(ColorSafeCue, HazardsAndPickupsShowTheirCueOnlyWhileTheChoiceIsOn) {
  engine::World world(QuietWorld());
  content::AddPickupContent(world);
  content::AddEnemyContent(world);
  content::AddTrackContent(world);
  for (const char* name : {"Coin", "Diamont", "Book", "Shield", "TrapSpikes", "TrapBlades", "Bullet", "EnemySwing"}) {
    SCOPED_TRACE(name);
    const engine::Template* t = world.templates().Find(name);
    ASSERT_NE(t, nullptr);
    engine::GameObject& copy = world.Instantiate(*t);
    engine::GameObject* cue = CueOf(copy);
    ASSERT_NE(cue, nullptr);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(cue->activeSelf());

    world.Get<PlayerSettings>().Set(PlayerSettings::Toggle::ColorSafe, true);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(cue->activeSelf());
    // a cue that shows is made of shapes: something a player sees
    EXPECT_NE(cue->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    // a copy handed back to its pool and laid again while the choice changed follows it
    copy.SetActive(false);
    world.Get<PlayerSettings>().Set(PlayerSettings::Toggle::ColorSafe, false);
    copy.SetActive(true);
    EXPECT_FALSE(cue->activeSelf());
    world.Get<PlayerSettings>().Set(PlayerSettings::Toggle::ColorSafe, false);
  }
}
