// The theatre's bar as a finger meets it: one tap on play pauses and one more plays, the speed
// goes round, a drag on the scrubber seeks once to where it lets go; a damaged or foreign
// recording shows why on a card whose BACK closes the theatre.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/FileText.h"
#include "support/ReplaySeal.h"
#include "support/TempFolder.h"

namespace {

constexpr double kViewerFrame = 1.0 / 60;

engine::Vec2 CentreOf(hosts::ReplayViewer& viewer, const std::string& name, float along = 0.5f) {
  viewer.bar().Get<engine::UiSystem>().Layout();
  engine::GameObject* object = viewer.bar().Find(name);
  EXPECT_NE(object, nullptr) << name;
  if (!object) return engine::Vec2(0);
  const engine::RectTransform::ScreenRect r = object->GetComponent<engine::RectTransform>()->screenRect();
  return engine::Vec2(r.x + r.width * along, r.y + r.height * 0.5f);
}

// a finger down and up again a few frames later, as a player taps
void Tap(hosts::ReplayViewer& viewer, engine::Vec2 at) {
  viewer.fingers().Down(hosts::PointerFingers::kMouse, at);
  viewer.Frame(kViewerFrame);
  viewer.Frame(kViewerFrame);
  viewer.fingers().Up(hosts::PointerFingers::kMouse, at);
  viewer.Frame(kViewerFrame);
}

bool Shown(hosts::ReplayViewer& viewer, const std::string& name) {
  engine::GameObject* object = viewer.bar().Find(name);
  return object && object->activeInHierarchy();
}


struct ViewerRecording {
  TempFolder folder{"viewer"};
  std::string file = (folder / "menu.replay").string();
  ViewerRecording() { Snapshots("--seconds 12 --record " + file, ""); }
};

TEST(ReplayViewer, OneTapIsOneActionOnTheBar) {
  ViewerRecording r;
  TempFolder scratch("viewer-scratch");
  hosts::ReplayViewer viewer(scratch.path().string());
  viewer.Resize(1080, 1920);
  ASSERT_TRUE(viewer.OpenFile(r.file)) << viewer.refusal();
  ASSERT_NE(viewer.game(), nullptr);
  hosts::ReplayTheatre& theatre = *viewer.theatre();
  viewer.Frame(kViewerFrame);  // the bar is laid out
  EXPECT_TRUE(theatre.playing()) << "it opens playing";
  EXPECT_TRUE(Shown(viewer, "theatreBar"));
  EXPECT_FALSE(Shown(viewer, "theatreRefused"));

  Tap(viewer, CentreOf(viewer, "btnTheatrePlay"));
  EXPECT_FALSE(theatre.playing()) << "one tap pauses";
  const uint64_t held = theatre.frame();
  for (int i = 0; i < 30; ++i) viewer.Frame(kViewerFrame);
  EXPECT_EQ(theatre.frame(), held) << "paused, no frame plays";
  Tap(viewer, CentreOf(viewer, "btnTheatrePlay"));
  EXPECT_TRUE(theatre.playing()) << "one more plays again";

  Tap(viewer, CentreOf(viewer, "btnTheatreSpeed"));
  EXPECT_EQ(theatre.speed(), 2.0);
  Tap(viewer, CentreOf(viewer, "btnTheatreSpeed"));
  EXPECT_EQ(theatre.speed(), 0.5);

  // a drag along the scrubber, from a quarter to three quarters: one seek, where it ends
  theatre.Pause();
  const uint64_t before = theatre.frame();
  viewer.fingers().Down(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.25f));
  viewer.Frame(kViewerFrame);
  viewer.fingers().Move(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.75f));
  viewer.Frame(kViewerFrame);
  EXPECT_EQ(theatre.frame(), before) << "the picture waits for the finger to let go";
  viewer.fingers().Up(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.75f));
  viewer.Frame(kViewerFrame);
  viewer.Frame(kViewerFrame);
  EXPECT_NEAR(static_cast<double>(theatre.frame()), 0.75 * static_cast<double>(theatre.frames()), 2.0);

  EXPECT_FALSE(viewer.closed());
  Tap(viewer, CentreOf(viewer, "btnTheatreClose"));
  EXPECT_TRUE(viewer.closed());
}

TEST(ReplayViewer, ARecordingItCannotPlayShowsWhyOnACard) {
  ViewerRecording r;
  const std::string good = ReadFileText(r.file);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string foreign = good;
  foreign.replace(foreign.find("\"game\":\"") + 8, 9, "brimvault-0");
  // a build's recording is whole: only its header differs
  foreign = Resealed(foreign);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 1;
  const Case cases[] = {
      {"another build's", foreign, "another version of the game"},
      {"a damaged one", flipped, "damaged"},
      {"not a recording", "<html>not found</html>\n", ""},
      {"nothing", "", "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder scratch("viewer-refused");
    hosts::ReplayViewer viewer(scratch.path().string());
    viewer.Resize(1080, 1920);
    EXPECT_FALSE(viewer.Open(c.bytes, c.what));
    viewer.Frame(kViewerFrame);
    EXPECT_EQ(viewer.game(), nullptr);
    EXPECT_TRUE(Shown(viewer, "theatreRefused"));
    EXPECT_FALSE(Shown(viewer, "theatreBar"));
    EXPECT_NE(viewer.refusal().find(c.says), std::string::npos) << viewer.refusal();
    Tap(viewer, CentreOf(viewer, "btnTheatreBack"));
    EXPECT_TRUE(viewer.closed());
  }
}

}  // namespace
