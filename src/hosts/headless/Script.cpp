/*
 * Turns script text into a time-ordered list of actions. ParseScript reads the text a line at a
 * time and hands each parsed line to ParseLine, which checks it and fills the fields its kind
 * uses. The first bad line ends the work through Fail, with its number in the error. Actions
 * gather in a local vector, so the caller's list is untouched unless the whole script is good.
 */
#include "hosts/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "hosts/headless/HeadlessOptions.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

// Returns false so that a caller can record the error and leave in one statement.
bool Fail(ScriptError& error, int line, std::string message) {
  error = {line, std::move(message)};
  return false;
}

// False for a missing key, a value that is not a JSON number, or one that is not finite.
bool ReadNumber(const Json& obj, const char* key, double& out) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out);
}

bool ParseLine(const Json& j, int line, ScriptAction& a, ScriptError& error) {
  if (!j.is_object()) return Fail(error, line, "expected a JSON object");
  // Kept in the action so that an error met while the script runs can still name its line.
  a.line = line;
  // past the longest run a time could never come, and past 2^64 frames it would wrap to the start
  if (!ReadNumber(j, "at", a.at) || a.at < 0 || a.at > kMaxRunSeconds)
    return Fail(error, line, "\"at\" must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)));
  int kinds = 0;
  for (const char* k : {"touch", "swipe", "press", "call", "dump"}) kinds += j.contains(k) ? 1 : 0;
  // The branches below read j[key] on a const object, where a missing key is undefined behaviour,
  // so the kind's key must be known to be there.
  if (kinds != 1) return Fail(error, line, "expected exactly one of touch, swipe, press, call, dump");

  if (j.contains("touch")) {
    a.kind = ScriptAction::Kind::Touch;
    const Json& phase = j["touch"];
    if (!phase.is_string() || !engine::ParseTouchPhase(phase.get<std::string>().c_str(), a.phase))
      return Fail(error, line, "\"touch\" must be began, moved, stationary, ended or canceled");
    double x, y;
    if (!ReadNumber(j, "x", x) || !ReadNumber(j, "y", y)) return Fail(error, line, "a touch needs numbers \"x\" and \"y\"");
    a.position = {static_cast<float>(x), static_cast<float>(y)};
  } else if (j.contains("swipe")) {
    a.kind = ScriptAction::Kind::Swipe;
    const Json& dir = j["swipe"];
    const std::string d = dir.is_string() ? dir.get<std::string>() : "";
    // Up is positive y.
    if (d == "up") a.direction = {0, 1};
    else if (d == "down") a.direction = {0, -1};
    else if (d == "left") a.direction = {-1, 0};
    else if (d == "right") a.direction = {1, 0};
    else return Fail(error, line, "\"swipe\" must be up, down, left or right");
  } else if (j.contains("press")) {
    // Without "value", a.value keeps its default of -1, which marks a plain press; 0 is a real
    // slider position.
    a.kind = ScriptAction::Kind::Press;
    if (!j["press"].is_string() || j["press"].get<std::string>().empty())
      return Fail(error, line, "\"press\" must name a scene control");
    a.name = j["press"].get<std::string>();
    // a slider is set where a finger would touch it: {"press": "sldMusic", "value": 0.4}
    if (j.contains("value") && (!ReadNumber(j, "value", a.value) || a.value < 0 || a.value > 1))
      return Fail(error, line, "\"value\" must be a number from 0 to 1");
  } else if (j.contains("call")) {
    a.kind = ScriptAction::Kind::Call;
    const Json& call = j["call"];
    if (!call.is_string() || call.get<std::string>().find('.') == std::string::npos)
      return Fail(error, line, "\"call\" must be \"Component.Operation\"");
    a.name = call.get<std::string>();
    if (j.contains("args")) {
      if (!j["args"].is_array()) return Fail(error, line, "\"args\" must be an array");
      a.args = j["args"];
    }
  } else {
    // One kind is known to be present and the other four are ruled out, so this is a dump.
    a.kind = ScriptAction::Kind::Dump;
    if (!j["dump"].is_string()) return Fail(error, line, "\"dump\" must be a label string");
    a.name = j["dump"].get<std::string>();
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptAction>& out, ScriptError& error) {
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  std::vector<ScriptAction> actions;
  while (std::getline(in, raw)) {
    // Counted before blank lines are skipped, so the number matches the one an editor shows.
    ++line;
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, bad text comes back as a discarded value.
    const Json j = Json::parse(raw, nullptr, false);
    if (j.is_discarded()) return Fail(error, line, "not valid JSON");
    ScriptAction a;
    if (!ParseLine(j, line, a, error)) return false;
    actions.push_back(std::move(a));
  }
  std::stable_sort(actions.begin(), actions.end(), [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
  out = std::move(actions);
  return true;
}

}  // namespace hosts
