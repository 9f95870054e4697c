#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace bot {

// What the screen shows, as a player reads it.
enum class Screen : uint8_t {
  Nothing,   // no runner in the scene yet (loading)
  Menu,      // a runner stands in the hall and nobody runs
  Opening,   // the boss's scene plays
  Playing,   // the runner runs
  Standing,  // the runner is on the track, alive, and does not run yet (a revival's pause)
  Dead,      // the run has ended
  Advert,    // an advert covers the game: it is watched to its end
  Review,    // the store asks for a review
};

enum class HazardKind : uint8_t { Obstacle, Trap, Enemy, Avoid };  // Avoid: harmless, kept away from
const char* HazardKindName(HazardKind kind);

// Something on the track that kills on contact, in the runner's frame: s along its heading
// from its centre, l across from the track's centre line (positive to its right), heights
// above the floor.
struct Hazard {
  float s0, s1;
  float l0, l1;
  float bottom, top;
  HazardKind kind;
};

struct Item {
  float s, l;
  int worth;  // a coin 1, a power-up more
};

// One look at the scene.
struct Sight {
  Screen screen = Screen::Nothing;

  // the runner
  engine::Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0};
  float speed = 0;
  bool airborne = false;
  float lateral = 0;  // across from the track's centre line
  float floorY = 0;
  const engine::GameObject* moduleUnder = nullptr;

  // the next curve that asks for a turn on this heading
  bool curveAhead = false;
  float curveS0 = 0, curveS1 = 0;
  int turn = 0;           // +1 a right swipe turns, -1 a left one
  bool onMarker = false;  // a swipe now turns

  // a shooter stands ahead: its shot, if it hits, speeds the runner up at once
  bool shooterAhead = false;

  static constexpr int kMaxHazards = 64;
  static constexpr int kMaxPickups = 48;
  std::array<Hazard, kMaxHazards> hazards{};
  int hazardCount = 0;
  std::array<Item, kMaxPickups> pickups{};
  int pickupCount = 0;
};

}  // namespace bot
