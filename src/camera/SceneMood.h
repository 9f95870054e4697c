#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/Singleton.h"

// The vault's changing look. Every `period` seconds of a run its materials and light tint move
// on by one: a module of type T is then dressed in the look T + 1, and so on round the list.
// Modules take the look when they are laid (ModuleMood), so a change arrives out of the fog
// ahead. The first change is laid `lead` seconds early, since the runner meets a module laid
// now only after the stretch already on the track: it then reaches the runner about one
// period after the run began. Only the pictures change: the track's types, and so the run,
// are the generator's as ever.
class SceneMood : public Singleton<SceneMood> {
 public:
  struct Look {
    engine::Surface surface = engine::Surface::Stone;
    engine::Vec4 floor{1}, wall{1};
    engine::Vec4 glow{0, 0, 0, 1};  // the walls' own glow; black for none
    engine::Vec3 light{1};          // the torches' colour
  };

  // designer-set
  std::vector<Look> looks;  // one per module type, type 1 first
  float period = 32;
  float lead = 12;

  // How many times the looks have moved on in this run: 0 before it plays.
  int Shift() const;
  // The look a module of this type (from 1) is laid in now, or nothing for a type with none.
  const Look* LookFor(int type) const;
  float playTime() const { return played; }

  void Update() override;

 private:
  float played = 0;  // seconds of this run in the state playing
};
