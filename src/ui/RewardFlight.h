#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/CollectionEvent.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// A coin taken answers on the HUD: a coin's icon flies from where the runner took it up to the
// coin counter, and the counter bumps as it lands. Only the HUD moves; the run is as it was.
class RewardFlight : public engine::Component {
 public:
  static constexpr int kFlyers = 8;

  // designer-set
  engine::Ref<engine::RectTransform> target;  // where the coins land: the counter's icon
  engine::Ref<engine::GameObject> counter;    // what bumps
  std::array<engine::Ref<engine::RectTransform>, kFlyers> flyers;  // icons beside the counter's, hidden until flown
  float seconds = 0.4f;       // a flight
  float bumpSeconds = 0.2f;   // the counter's bump
  float bumpScale = 1.3f;

  // Flights under way now.
  int Flying() const;
  // The counter's scale now: above 1 while it bumps.
  float Bump() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Launch();
  bool ToLocal(const engine::RectTransform& flyer, engine::Vec2 screen, engine::Vec2& local) const;

  struct Flight {
    float t = -1;  // seconds flown; below 0 when idle
    engine::Vec2 from{0};  // in screen pixels
  };
  std::array<Flight, kFlyers> flights;
  float sinceLanding = 1e9f;
  int32_t lastScore = 0;
  int next = 0;
  CollectionEvent::ListenerId listener = 0;
};
