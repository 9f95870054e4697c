#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// A fixture component that writes each moment it receives into a shared journal, so a test
// can read the order of moments across objects.
class MomentRecorder : public engine::Component {
 public:
  explicit MomentRecorder(std::vector<std::string>& journal, std::string label = "")
      : journal(journal), label(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Update() override {
    ++updates;
    if (noteUpdates) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;
  int fixedUpdates = 0;
  bool noteUpdates = false;

 private:
  void Note(const char* moment) { journal.push_back(label.empty() ? moment : label + "." + moment); }
  std::vector<std::string>& journal;
  std::string label;
};
