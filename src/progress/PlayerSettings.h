#pragma once
#include <cstdint>

#include "engine/core/WorldService.h"

namespace engine {
class World;
}

// The player's own choices of how the game behaves, each kept in the stored settings under
// its own key: vibration, reduced motion, the hand the phone is held in, the colour-safe cues
// and the frame-rate label. Read once when the world first asks, then kept here, so a reader
// in the frame loop costs nothing; every change is stored at once and counted in version(), by
// which the widgets that follow a choice see that it changed.
//
// A toggle is stored as 1 (on) or 0 (off). Any other number was not written by the game: the
// toggle keeps its default and the log says so; the value stays in the store until the player
// sets the toggle. A value of another kind makes the whole store unreadable (its rules keep the
// file aside and start from empty, so every toggle takes its default).
class PlayerSettings final : public engine::WorldService {
 public:
  enum class Toggle { Haptics, ReducedMotion, LeftHanded, ColorSafe, Fps, Count };
  static constexpr int kToggles = static_cast<int>(Toggle::Count);

  explicit PlayerSettings(engine::World& world);

  bool Get(Toggle toggle) const { return on[static_cast<int>(toggle)]; }
  void Set(Toggle toggle, bool value);
  void Flip(Toggle toggle) { Set(toggle, !Get(toggle)); }

  bool haptics() const { return Get(Toggle::Haptics); }
  bool reducedMotion() const { return Get(Toggle::ReducedMotion); }
  bool leftHanded() const { return Get(Toggle::LeftHanded); }
  bool colorSafe() const { return Get(Toggle::ColorSafe); }
  bool fps() const { return Get(Toggle::Fps); }
  // Panel motion lasts this share of its designed time: shorter with reduced motion.
  float motionShare() const { return reducedMotion() ? kReducedMotionShare : 1.0f; }

  // Raised by every change, from 1: a widget that saw another number has something to follow.
  uint32_t version() const { return changes; }

  static const char* Key(Toggle toggle);
  static bool Default(Toggle toggle);
  static constexpr float kReducedMotionShare = 0.4f;

 private:
  void Apply();

  engine::World& world;
  bool on[kToggles] = {};
  uint32_t changes = 1;
};
