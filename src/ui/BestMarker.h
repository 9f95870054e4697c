#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Character;

// The runner's best on the track: a lit gate over the track at the best distance stored when
// the run began, with "BEST" and the distance over it. It is placed on the track ahead once
// the runner comes within sight of that distance, on the next straight when a curve lies
// there. Passing it plays the NEW BEST moment once (a burst at the gate, a stinger, the HUD's
// pop), and the run goes on. Nothing of it touches the runner.
class BestMarker : public engine::Component {
 public:
  // designer-set
  engine::Ref<engine::GameObject> gate;        // the gate, hidden until placed
  engine::Ref<engine::Text> label;             // on the HUD: follows the gate's banner on screen
  engine::Ref<engine::GameObject> newBestPop;  // on the HUD: the NEW BEST pop, hidden until passed
  float placeAhead = 70;       // how far ahead of the runner the gate is placed
  float bannerHeight = 6.8f;   // where over the track the label stands
  float popSeconds = 1.6f;     // how long the pop shows

  // The distance the gate marks in this run; 0 while the stored best is 0.
  int32_t marked() const { return best; }
  bool placed() const { return isPlaced; }
  bool passed() const { return isPassed; }
  // Where the gate stands, once placed.
  engine::Vec3 position() const { return at; }
  // The pop's scale now: 0 before a pass and after the pop.
  float popScale() const;

  void Update() override;

 private:
  void Arm();
  void Place(const Character& runner);
  void Unplace();
  void Pass();
  void FollowOnScreen();

  bool armed = false;
  bool wasPlaying = false;
  int32_t best = 0;
  bool isPlaced = false;
  bool isPassed = false;
  float sincePass = -1;
  engine::Vec3 at{0};
  engine::Ref<Character> runnerSeen;
  engine::Ref<engine::GameObject> camera;
};
