#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/FrameHook.h"
#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/Script.h"
#include "hosts/headless/ScriptCalls.h"

namespace hosts {

class HeadlessRender;

// Runs the game's scene at a fixed step with a seed, obeys a script and writes one JSON
// snapshot per line: one per dump and one at the end. Same seed and script, same output.
class HeadlessHost {
 public:
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost();

  // 0 on success; 2 when the script asks for something the scene cannot do (the message
  // names the script line) or the run would be longer than kMaxRunFrames.
  int Run(const std::vector<ScriptAction>& script, std::ostream& out, std::string& error);

  // Takes part in every frame from the next Run on (the host does not own it).
  void AddHook(FrameHook& hook) { hooks.push_back(&hook); }

 private:
  bool Apply(engine::World& world, const ScriptAction& action, std::ostream& out, std::string& error);
  void Emit(engine::World& world, const std::string& label, std::ostream& out);

  HeadlessOptions options;
  std::unique_ptr<HeadlessRender> pictures;  // only with --render: a picture at each dump
  ScriptCalls calls;
  struct PendingSwipe {
    engine::Vec2 from, to;
    int step;  // 0 began, 1 moved, 2 ended
  };
  std::vector<PendingSwipe> swipes;
  int nextFinger = 100;
  std::vector<FrameHook*> hooks;
};

}  // namespace hosts
