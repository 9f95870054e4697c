#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace hosts {

// One line of a headless script: at a moment of game time, a touch, a swipe, a press of a
// scene control, a call of a public operation, or a snapshot.
struct ScriptAction {
  enum class Kind { Touch, Swipe, Press, Call, Dump };
  int line = 0;
  double at = 0;
  Kind kind = Kind::Dump;
  engine::TouchPhase phase = engine::TouchPhase::Began;  // Touch
  engine::Vec2 position{0};                             // Touch
  engine::Vec2 direction{0};                            // Swipe: unit screen direction
  std::string name;                                     // Press: object name; Call: "Class.Method"; Dump: label
  double value = -1;                                    // Press of a slider: where it is set, 0..1 (-1: a press)
  nlohmann::json args = nlohmann::json::array();        // Call
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string What() const { return "script line " + std::to_string(line) + ": " + message; }
};

// Parses JSON Lines; blank lines are skipped. Actions come back sorted by time, keeping the
// order of lines with the same time. Returns false and fills error on the first bad line.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, ScriptError& error);

}  // namespace hosts
