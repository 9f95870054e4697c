// The player's own choices: each under its own key of the stored settings, in effect at once.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "engine/storage/StoredSettings.h"
#include "progress/PlayerSettings.h"
#include "support/TestWorld.h"

TEST(PlayerSettings, EachChoiceIsStoredUnderItsOwnKeyAndTakesEffectAtOnce) {
  engine::World first(QuietWorld());
  PlayerSettings& s = first.Get<PlayerSettings>();
  EXPECT_TRUE(s.haptics());
  EXPECT_FALSE(s.reducedMotion() || s.leftHanded() || s.colorSafe() || s.fps());
  const uint32_t before = s.version();
  s.Set(PlayerSettings::Toggle::LeftHanded, true);
  s.Set(PlayerSettings::Toggle::Haptics, false);
  EXPECT_EQ(s.version(), before + 2);
  EXPECT_EQ(first.settings().GetInt("Left Handed"), 1);
  EXPECT_EQ(first.settings().GetInt("Haptics"), 0);
  // vibration off: a death's pulse is still counted, and the device stays still
  int felt = 0;
  first.Get<engine::Haptics>().Install([&felt](int) { ++felt; });
  first.Get<engine::Haptics>().Pulse(180);
  EXPECT_EQ(felt, 0);
  EXPECT_EQ(first.Get<engine::Haptics>().pulses(), 1u);
  s.Set(PlayerSettings::Toggle::Haptics, true);
  first.Get<engine::Haptics>().Pulse(180);
  EXPECT_EQ(felt, 1);
  s.Set(PlayerSettings::Toggle::Haptics, false);
  EXPECT_FALSE(first.settings().HasKey("Show FPS"));  // an untouched choice writes nothing
  EXPECT_FLOAT_EQ(s.motionShare(), 1.0f);
  s.Set(PlayerSettings::Toggle::ReducedMotion, true);
  EXPECT_LT(s.motionShare(), 1.0f);
}
