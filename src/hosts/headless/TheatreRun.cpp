/*
 * Plays a recording in the replay viewer at a fixed step, with script actions, pictures and sound
 * output. Run checks the script and opens the outputs first, then works out how many frames to
 * play. In each frame it applies the actions that are due through Apply, advances the viewer, and
 * pulls that frame's share of sound. Dumps and the closing "end" line are written by TheatreLine
 * as one JSON object per line.
 */
#include "hosts/headless/TheatreRun.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/headless/HeadlessRender.h"
#include "hosts/qa/SnapshotSections.h"

namespace hosts {

namespace {

// An empty refusal or card text becomes null. The playback fields are left out when the viewer has
// no theatre, and "track" when the scrubber's track is missing or inactive. Seconds are rounded to
// thousandths: 2.34567 becomes 2.346.
nlohmann::json TheatreLine(ReplayViewer& viewer, const std::string& label) {
  nlohmann::json line = {{"label", label},
                         {"refusal", viewer.refusal().empty() ? nlohmann::json(nullptr) : nlohmann::json(viewer.refusal())},
                         {"card", viewer.refusalShown().empty() ? nlohmann::json(nullptr) : nlohmann::json(viewer.refusalShown())}};
  if (ReplayTheatre* t = viewer.theatre())
    line.update({{"frame", t->frame()}, {"frames", t->frames()}, {"playing", t->playing()}, {"speed", t->speed()},
                 {"seconds", std::round(t->TimeAt(t->frame()) * 1000) / 1000}});
  line["closed"] = viewer.closed();
  AddUiSnapshot(viewer.bar(), line);  // the bar's own ui section
  // where the scrubber's track lies, for a script's drag along it
  if (engine::GameObject* track = viewer.bar().Find("theatreTrack"); track && track->activeInHierarchy()) {
    const engine::RectTransform::ScreenRect r = track->GetComponent<engine::RectTransform>()->screenRect();
    line["track"] = {std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)};
  }
  return line;
}

}  // namespace

TheatreRun::TheatreRun(HeadlessOptions o) : options(std::move(o)) {}

// Defined here because the header only declares HeadlessRender, and unique_ptr needs the full type
// to delete it.
TheatreRun::~TheatreRun() = default;

bool TheatreRun::Apply(ReplayViewer& viewer, const ScriptAction& a, std::ostream& out, std::string& error) {
  // The message is copied into the ScriptError before error is assigned, so passing error itself,
  // as the dump case does, works.
  auto fail = [&](const std::string& message) {
    error = ScriptError{a.line, message}.What();
    return false;
  };
  switch (a.kind) {
    case ScriptAction::Kind::Touch:
      viewer.input().SetFinger(0, a.position, a.phase);
      return true;
    case ScriptAction::Kind::Press: {
      engine::GameObject* object = viewer.bar().Find(a.name);
      engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
      if (!button) return fail("no control named \"" + a.name + "\" on the theatre's bar");
      std::string why;
      if (a.value >= 0) return fail("the theatre's bar has no slider to set: drag along the scrubber with touches");
      if (!viewer.bar().Get<engine::UiSystem>().PressControl(*button, why)) return fail("control \"" + a.name + "\" " + why);
      return true;
    }
    case ScriptAction::Kind::Dump:
      // The line goes out before the picture is taken, so it is already written if the picture
      // fails.
      out << TheatreLine(viewer, a.name).dump() << '\n';
      if (pictures && !pictures->ShootTheatre(viewer, a.name, error)) return fail(error);
      return true;
    case ScriptAction::Kind::Swipe:
    // Run refuses these kinds before it starts.
    case ScriptAction::Kind::Call:
      return fail("the theatre takes touches, presses of its bar's controls and dumps");
  }
  return true;
}

int TheatreRun::Run(const std::vector<ScriptAction>& script, std::ostream& out, std::string& error) {
  // Checked up front, so a script with an unusable action fails before any output is written.
  for (const ScriptAction& a : script)
    if (a.kind == ScriptAction::Kind::Swipe || a.kind == ScriptAction::Kind::Call) {
      error = ScriptError{a.line, "the theatre takes touches, presses of its bar's controls and dumps"}.What();
      return 2;
    }
  if (options.renderWidth > 0) {
    if (!HeadlessRender::DumpLabelsNamePictures(script, error)) return 2;
    pictures = std::make_unique<HeadlessRender>();
    if (!pictures->Start(options.renderWidth, options.renderHeight, options.shotsDir, false, error, 0)) {
      error = "cannot render: " + error;
      return 1;
    }
  }

  ReplayViewer viewer(options.dataDir + "/theatre", ReplayViewer::Speech{options.language, std::string("System")});
  viewer.Resize(options.width, options.height);
  viewer.OpenFile(options.theatrePath);
  engine::WavWriter wav;
  if (!options.audioOutPath.empty() && !wav.Open(options.audioOutPath, 2, engine::kAudioRate)) {
    error = "cannot write " + options.audioOutPath;
    return 1;
  }

  // until --seconds or --frames, else the script's last action, else the recording's end
  double wanted;
  // For a last action at 2 s and a step of 0.02 s, 2 / 0.02 is 100 and one is added: frames 0 to
  // 100 run, and frame 100 starts at 2 s. The 1e-9 keeps a quotient a hair above 100 from adding a
  // frame. A recording that was refused gives 0 frames, leaving just the "end" line.
  if (options.frames) wanted = static_cast<double>(*options.frames);
  else if (options.seconds) wanted = std::round(*options.seconds / options.dt);
  else if (!script.empty()) wanted = std::ceil(script.back().at / options.dt - 1e-9) + 1;
  else wanted = viewer.theatre() ? std::ceil(viewer.theatre()->duration() / options.dt) : 0;
  // Written as a negation so that NaN is refused too. It must come before the cast, which is
  // undefined for a double outside the integer's range.
  if (!(wanted <= static_cast<double>(kMaxRunFrames))) {
    error = "the theatre would run more than " + std::to_string(kMaxRunFrames) + " frames";
    return 2;
  }
  const auto frames = static_cast<uint64_t>(wanted);

  // Two channels of 1024 samples, the most one Pull below asks for.
  std::vector<float> block(2 * 1024);
  double owedSound = 0;
  size_t next = 0;
  for (uint64_t f = 0; f < frames && !viewer.closed(); ++f) {
    // Multiplied out, not summed, so rounding errors don't pile up over a long run.
    const double frameStart = static_cast<double>(f) * options.dt;
    // An action between two frame starts waits for the later one: with a step of 0.02 s, one at
    // 0.05 s is applied at frame 3, which starts at 0.06 s. It comes before that frame is
    // advanced, so a dump shows the state the previous frame left.
    while (next < script.size() && script[next].at <= frameStart + 1e-9) {
      if (!Apply(viewer, script[next], out, error)) return 2;
      ++next;
    }
    viewer.Frame(options.dt);
    // the output pulls the frame's time of sound, as a device would in real time
    owedSound += options.dt * engine::kAudioRate;
    // The fraction left over carries into the next frame. If 1600.5 samples are owed, pulls of
    // 1024 and 576 leave 0.5. Sound is pulled even when no file is being written.
    while (owedSound >= 1) {
      const int n = static_cast<int>(std::min(std::floor(owedSound), 1024.0));
      viewer.sound().Pull(block.data(), n);
      if (wav.isOpen()) wav.Write(block.data(), static_cast<size_t>(n));
      owedSound -= n;
    }
  }
  // Actions remain when the run was cut short or the viewer closed. They are applied in order with
  // no frames between them.
  for (; next < script.size(); ++next)
    if (!Apply(viewer, script[next], out, error)) return 2;
  out << TheatreLine(viewer, "end").dump() << '\n';
  // Closing can fail as well, and then the run counts as failed although its lines are already
  // out.
  if (wav.isOpen() && !wav.Close()) {
    error = "cannot finish " + options.audioOutPath;
    return 1;
  }
  return 0;
}

}  // namespace hosts
