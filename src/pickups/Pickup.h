#pragma once
#include "engine/core/Component.h"

// What every pickup on the track does when the runner touches it, in this order: its sound,
// its credit, its effect from the effect pool at child 0, its achievement step (for the kinds
// the games service counts), and then it switches itself off until its module shows it again.
// Each kind fills in its own row.
class Pickup : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  struct Row {
    const char* kind;         // the class name, as the run's record shows it
    const char* sound;
    const char* effect;       // effect pool key
  };
  explicit Pickup(const Row& row) : row(row) {}
  virtual void Credit() = 0;
  // The kinds counted by the games service step their achievement here.
  virtual void Achieve() {}

 private:
  void Spawn();
  Row row;
};
