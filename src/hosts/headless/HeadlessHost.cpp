#include "hosts/headless/HeadlessHost.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "hosts/headless/AudioCapture.h"
#include "engine/ui/UiSystem.h"
#include "hosts/headless/HeadlessRender.h"
#include "hosts/headless/ScriptSections.h"
#include "hosts/qa/Snapshot.h"

namespace hosts {

using Json = nlohmann::json;

HeadlessHost::HeadlessHost(HeadlessOptions o) : options(std::move(o)), calls(ScriptCalls::Game()) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Emit(engine::World& world, const std::string& label, std::ostream& out) {
  nlohmann::json snapshot = TakeSnapshot(world, label);
  for (FrameHook* hook : hooks) hook->Snapshot(world, snapshot);
  out << snapshot.dump() << '\n';
}

bool HeadlessHost::Apply(engine::World& world, const ScriptAction& a, std::ostream& out, std::string& error) {
  auto fail = [&](const std::string& message) {
    error = ScriptError{a.line, message}.What();
    return false;
  };
  engine::Input& input = world.input();
  switch (a.kind) {
    case ScriptAction::Kind::Touch:
      input.SetFinger(0, a.position, a.phase);
      return true;
    case ScriptAction::Kind::Swipe: {
      const engine::Vec2 centre{input.screenWidth * 0.5f, input.screenHeight * 0.5f};
      swipes.push_back({centre, centre + a.direction * (input.screenWidth * 0.1f), 0});
      return true;
    }
    case ScriptAction::Kind::Press: {
      engine::GameObject* object = world.Find(a.name);
      engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
      if (!button) return fail("no active control named \"" + a.name + "\" in the scene");
      // the same hit path a finger takes: only a shown, uncovered, interactable control answers
      std::string why;
      engine::UiSystem& ui = world.Get<engine::UiSystem>();
      if (a.value >= 0) {
        if (!ui.SlideControl(*button, static_cast<float>(a.value), why)) return fail("control \"" + a.name + "\" " + why);
        return true;
      }
      if (!ui.PressControl(*button, why)) return fail("control \"" + a.name + "\" " + why);
      return true;
    }
    case ScriptAction::Kind::Call: {
      const ScriptCalls::Handler* handler = calls.Find(a.name);
      if (!handler) return fail("unknown operation \"" + a.name + "\"");
      try {
        const Json result = (*handler)(world, a.args);
        if (!result.is_null()) world.log().Info(a.name + " returned " + result.dump());
      } catch (const CallError& e) {
        return fail(a.name + ": " + e.what());
      }
      return true;
    }
    case ScriptAction::Kind::Dump:
      Emit(world, a.name, out);
      if (pictures && !pictures->Shoot(world, a.name, error)) return fail(error);
      return true;
  }
  return true;
}

int HeadlessHost::Run(const std::vector<ScriptAction>& script, std::ostream& out, std::string& error) {
  for (const ScriptAction& a : script)
    if (a.kind == ScriptAction::Kind::Call && !calls.Find(a.name)) {
      error = ScriptError{a.line, "unknown operation \"" + a.name + "\""}.What();
      return 2;
    }

  // counted in double first: a tiny --dt must give a refusal, not a wrapped count
  double wanted;
  if (options.frames) wanted = static_cast<double>(*options.frames);
  else if (options.seconds) wanted = std::round(*options.seconds / options.dt);
  // a bot plays 120 s, or until what it was asked for: two hours for a distance, five minutes
  // of game a run for a number of runs
  else if (options.bot)
    wanted = std::round((options.runs ? *options.runs * 300.0 : options.distance ? 7200.0 : 120.0) / options.dt);
  else wanted = script.empty() ? 0 : std::ceil(script.back().at / options.dt - 1e-9) + 1;
  // a soak is a long run on purpose, and it ends by its count of runs
  const double limit = static_cast<double>(kMaxRunFrames) * (options.soak ? 1000.0 : 1.0);
  if (!(wanted <= limit)) {
    std::ostringstream message;
    message << "the run would take more than " << kMaxRunFrames << " frames of " << options.dt
            << " s; give a shorter run or a longer --dt";
    error = message.str();
    return 2;
  }
  const auto frames = static_cast<uint64_t>(wanted);

  if (options.renderWidth > 0) {
    // each dump's label names its picture, so it must be a plain file name
    if (!HeadlessRender::DumpLabelsNamePictures(script, error)) return 2;
    pictures = std::make_unique<HeadlessRender>();
    if (!pictures->Start(options.renderWidth, options.renderHeight, options.shotsDir, options.masks, error)) {
      error = "cannot render: " + error;
      return 1;
    }
  }

  engine::World world(engine::WorldConfig{options.seed, options.dataDir, options.language, false});
  world.SetDate(options.date);
  world.input().screenWidth = options.width;
  world.input().screenHeight = options.height;
  world.input().safeInsets = options.safeArea;
  for (FrameHook* hook : hooks) hook->BeforeScene(world);
  ConfigureServices(world, options.services);
  content::BuildGameScene(world);
  for (FrameHook* hook : hooks) hook->Begin(world);
  AudioCapture sound;
  if (!options.audioOutPath.empty() && !sound.Open(world, options.audioOutPath, error)) return 1;


  size_t next = 0;
  for (uint64_t f = 0; f < frames; ++f) {
    // an action applies before the first frame that starts at or after its time
    const double frameStart = static_cast<double>(f) * options.dt;
    while (next < script.size() && script[next].at <= frameStart + 1e-9) {
      if (!Apply(world, script[next], out, error)) return 2;
      ++next;
    }
    for (auto& s : swipes) {
      const int finger = nextFinger + static_cast<int>(&s - swipes.data());
      if (s.step == 0) world.input().FingerDown(finger, s.from);
      else if (s.step == 1) world.input().FingerMove(finger, s.to);
      else world.input().FingerUp(finger, s.to);
      ++s.step;
    }
    std::erase_if(swipes, [](const PendingSwipe& s) { return s.step > 2; });
    if (swipes.empty()) nextFinger = 100;
    double dt = options.dt;
    for (FrameHook* hook : hooks) hook->BeforeFrame(world, f, dt);
    world.Frame(dt);
    bool done = false;
    for (FrameHook* hook : hooks) {
      hook->AfterFrame(world);
      done = done || hook->Done();
    }
    if (done) break;
  }
  // actions timed after the last frame still apply, so a closing dump is never lost
  for (; next < script.size(); ++next)
    if (!Apply(world, script[next], out, error)) return 2;
  Emit(world, "end", out);
  return sound.Close(error) ? 0 : 1;
}

}  // namespace hosts
