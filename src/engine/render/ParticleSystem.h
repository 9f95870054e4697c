#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A particle effect that plays and stops. A one-shot effect that has played to its end can
// deactivate its object, which hands a pooled effect back.
class ParticleSystem : public Component {
 public:
  enum class StopAction { None, Deactivate, Destroy };

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  StopAction stopAction = StopAction::None;
  Vec4 color{1, 1, 1, 1};
  float rate = 20.0f;  // particles a second, for the renderer
  float size = 0.2f;
  // how the renderer draws the particles: glowing sparks, lit chunks of stone or wood that
  // tumble and fall, or soft puffs of dust
  enum class Look { Sparkles, Chunks, Puffs };
  Look look = Look::Sparkles;
  float speed = 3.0f;    // units a second a particle leaves with
  float gravity = 6.0f;  // units a second squared it falls by

  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  float time() const { return elapsed; }
  int timesPlayed() const { return plays; }

  void OnEnable() override;
  void Update() override;

 private:
  bool playing = false;
  float elapsed = 0;
  int plays = 0;
};

}  // namespace engine
