// The theatre's bar as a finger meets it: one tap on play pauses and one more plays, the speed
// goes round, a drag on the scrubber seeks once to where it lets go; a damaged or foreign
// recording shows why on a card whose BACK closes the theatre.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/headless/HeadlessProcess.h"
#include "hosts/qa/SnapshotSections.h"
#include "support/FileText.h"
#include "support/ReplaySeal.h"
#include "support/TempFolder.h"

namespace {

// One frame of a 60 Hz display, as long as a headless recording's own frame, so at 1x the two
// advance together.
constexpr double kViewerFrame = 1.0 / 60;

engine::Vec2 CentreOf(hosts::ReplayViewer& viewer, const std::string& name, float along = 0.5f) {
  // Laying out first keeps the rectangle read below from being one of an earlier layout.
  viewer.bar().Get<engine::UiSystem>().Layout();
  engine::GameObject* object = viewer.bar().Find(name);
  EXPECT_NE(object, nullptr) << name;
  // EXPECT only records the failure, and ASSERT cannot be used in a function that returns a value,
  // so a missing object has to be left by hand before it is dereferenced.
  if (!object) return engine::Vec2(0);
  const engine::RectTransform::ScreenRect r = object->GetComponent<engine::RectTransform>()->screenRect();
  return engine::Vec2(r.x + r.width * along, r.y + r.height * 0.5f);
}

// a finger down and up again a few frames later, as a player taps
void Tap(hosts::ReplayViewer& viewer, engine::Vec2 at) {
  // The finger is down for two frames and the third is given its release, so the tap's action has
  // been taken by the time this returns and callers can check it at once. A playing theatre moves
  // on during these frames.
  viewer.fingers().Down(hosts::PointerFingers::kMouse, at);
  viewer.Frame(kViewerFrame);
  viewer.Frame(kViewerFrame);
  viewer.fingers().Up(hosts::PointerFingers::kMouse, at);
  viewer.Frame(kViewerFrame);
}

// A missing object or one without a Text fails the test here and reads as empty, so the caller's
// comparison still runs without a null pointer.
std::string TextOf(hosts::ReplayViewer& viewer, const std::string& name) {
  engine::GameObject* object = viewer.bar().Find(name);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  EXPECT_NE(text, nullptr) << name;
  return text ? text->text : std::string();
}

// An object under a hidden parent counts as hidden, and so does a name that is not found. The
// names passed here are therefore each expected shown in one test and hidden in another.
bool Shown(hosts::ReplayViewer& viewer, const std::string& name) {
  engine::GameObject* object = viewer.bar().Find(name);
  return object && object->activeInHierarchy();
}


// Twelve seconds of the headless game with no bot, some 720 frames. The member order matters: file
// is built from folder, and the constructor's body records into file once both exist.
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
  // Dereferenced only after the ASSERTs above have shown that the recording opened; a refused one
  // has no game to watch.
  hosts::ReplayTheatre& theatre = *viewer.theatre();
  viewer.Frame(kViewerFrame);  // the bar is laid out
  EXPECT_TRUE(theatre.playing()) << "it opens playing";
  EXPECT_TRUE(Shown(viewer, "theatreBar"));
  EXPECT_FALSE(Shown(viewer, "theatreRefused"));

  Tap(viewer, CentreOf(viewer, "btnTheatrePlay"));
  EXPECT_FALSE(theatre.playing()) << "one tap pauses";
  // Kept after the tap's own frames, so the thirty frames below measure the pause alone.
  const uint64_t held = theatre.frame();
  for (int i = 0; i < 30; ++i) viewer.Frame(kViewerFrame);
  EXPECT_EQ(theatre.frame(), held) << "paused, no frame plays";
  Tap(viewer, CentreOf(viewer, "btnTheatrePlay"));
  EXPECT_TRUE(theatre.playing()) << "one more plays again";

  // The speed goes from 1 to 2 and then to 0.5, so two taps tell a step round the ring from a
  // switch between two values.
  Tap(viewer, CentreOf(viewer, "btnTheatreSpeed"));
  EXPECT_EQ(theatre.speed(), 2.0);
  Tap(viewer, CentreOf(viewer, "btnTheatreSpeed"));
  EXPECT_EQ(theatre.speed(), 0.5);

  // a drag along the scrubber, from a quarter to three quarters: one seek, where it ends
  theatre.Pause();
  // With the theatre paused, only a seek can change the frame from here on.
  const uint64_t before = theatre.frame();
  viewer.fingers().Down(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.25f));
  viewer.Frame(kViewerFrame);
  viewer.fingers().Move(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.75f));
  viewer.Frame(kViewerFrame);
  EXPECT_EQ(theatre.frame(), before) << "the picture waits for the finger to let go";
  viewer.fingers().Up(hosts::PointerFingers::kMouse, CentreOf(viewer, "theatreTrack", 0.75f));
  viewer.Frame(kViewerFrame);
  viewer.Frame(kViewerFrame);
  // For 720 frames the target is 540, and 538 to 542 pass: the two frames of slack take up the
  // rounding from a point on the track to a whole frame.
  EXPECT_NEAR(static_cast<double>(theatre.frame()), 0.75 * static_cast<double>(theatre.frames()), 2.0);

  // Checked just before the tap, so that the closing can only come from the button.
  EXPECT_FALSE(viewer.closed());
  Tap(viewer, CentreOf(viewer, "btnTheatreClose"));
  EXPECT_TRUE(viewer.closed());
}

TEST(ReplayViewer, ARecordingItCannotPlayShowsWhyOnACard) {
  ViewerRecording r;
  // One good recording is the source of both altered copies below, so each differs from a playable
  // file in a single known way.
  const std::string good = ReadFileText(r.file);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;   // in the log's reason
    const char* shown;  // on the card, in English
  };
  std::string foreign = good;
  // The 8 is the length of the searched marker, so the replacement starts at the first character
  // of its value. Nine characters give way to eleven, which changes the bytes the seal covers.
  foreign.replace(foreign.find("\"game\":\"") + 8, 9, "brimvault-0");
  // a build's recording is whole: only its header differs
  foreign = Resealed(foreign);
  std::string flipped = good;
  // Flipping the lowest bit always changes the byte and keeps the length. This copy is not
  // resealed, unlike the foreign one, so it has to be refused as damaged and not as another
  // build's.
  flipped[flipped.size() / 2] ^= 1;
  // The log's reason and the card's text are held apart because different causes can share a card,
  // as the last two rows do.
  const Case cases[] = {
      {"another build's", foreign, "another version of the game", "It was recorded by another version of the game."},
      {"a damaged one", flipped, "damaged", "This recording is damaged."},
      {"not a recording", "<html>not found</html>\n", "", "This file is not a Brimvault recording."},
      {"nothing", "", "cut short", "This file is not a Brimvault recording."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder scratch("viewer-refused");
    // A new viewer for each row, since the row before ended with its viewer closed.
    hosts::ReplayViewer viewer(scratch.path().string());
    viewer.Resize(1080, 1920);
    EXPECT_FALSE(viewer.Open(c.bytes, c.what));
    viewer.Frame(kViewerFrame);
    EXPECT_EQ(viewer.game(), nullptr);
    EXPECT_TRUE(Shown(viewer, "theatreRefused"));
    EXPECT_FALSE(Shown(viewer, "theatreBar"));
    EXPECT_NE(viewer.refusal().find(c.says), std::string::npos) << viewer.refusal();
    EXPECT_EQ(viewer.refusalShown(), c.shown);
    // The viewer's own answer is checked above; this reads the label itself, so a card left with
    // an old text would fail.
    EXPECT_EQ(TextOf(viewer, "txtTheatreRefused"), c.shown);
    Tap(viewer, CentreOf(viewer, "btnTheatreBack"));
    EXPECT_TRUE(viewer.closed());
  }
  // a file that is not there
  TempFolder scratch("viewer-unread");
  // No Resize or Frame is called on this viewer: the refusal has to be readable as soon as
  // OpenFile returns.
  hosts::ReplayViewer viewer(scratch.path().string());
  EXPECT_FALSE(viewer.OpenFile((r.folder / "gone.replay").string()));
  EXPECT_EQ(viewer.refusalShown(), "This file cannot be read.");
  EXPECT_NE(viewer.refusal().find("cannot be read"), std::string::npos) << viewer.refusal();
}

// every text of the bar and of each card, in each language, against the room it has
std::vector<std::string> Overflowing(hosts::ReplayViewer& viewer) {
  // The list comes from the same snapshot section the QA host writes. Were it absent, the
  // conversion from a null value would throw, so a missing check cannot pass for a bar without
  // overflow.
  nlohmann::json snapshot;
  hosts::AddUiSnapshot(viewer.bar(), snapshot);
  return snapshot["ui"]["overflow"].get<std::vector<std::string>>();
}

// Each of the six rows checks the fit twelve times, for three speeds on the bar and nine refusals
// on the card, so a translation too long for its room is found in the language that has it.
TEST(ReplayViewer, TheBarAndItsCardsSpeakThePlayersLanguageAndFitInEachOne) {
  ViewerRecording r;
  using Refusal = hosts::ReplayViewer::Refusal;
  const Refusal refusals[] = {Refusal::Damaged, Refusal::OtherVersion, Refusal::NotRecording, Refusal::Unreadable,
                              Refusal::TooLarge, Refusal::TooLong, Refusal::NoRoom, Refusal::OtherSite,
                              Refusal::NotDownloaded};
  const struct {
    // The device's language comes first and the player's choice second; the choice decides unless
    // it is System.
    hosts::ReplayViewer::Speech speech;
    const char* title;
    const char* back;
    // Kept per row because the decimal mark changes with the language, while 1x and 2x read the
    // same in all of them.
    const char* halfSpeed;
  } cases[] = {
      {{"English", "System"}, "CANNOT PLAY THIS RECORDING", "BACK", "0.5x"},
      {{"English", "Portuguese"}, "NÃO É POSSÍVEL REPRODUZIR", "VOLTAR", "0,5x"},
      {{"English", "Spanish"}, "NO SE PUEDE REPRODUCIR", "VOLVER", "0,5x"},
      {{"English", "French"}, "LECTURE IMPOSSIBLE", "RETOUR", "0,5x"},
      {{"English", "German"}, "WIEDERGABE NICHT MÖGLICH", "ZURÜCK", "0,5x"},
      // the device's language, where the player left the choice to it
      {{"German", "System"}, "WIEDERGABE NICHT MÖGLICH", "ZURÜCK", "0,5x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speech.systemLanguage + " / " + c.speech.choice);
    TempFolder scratch("viewer-speech");
    hosts::ReplayViewer viewer(scratch.path().string(), c.speech);
    viewer.Resize(1080, 1920);
    ASSERT_TRUE(viewer.OpenFile(r.file)) << viewer.refusal();
    // The order is that of NextSpeed's ring from the opening speed, and each pass needs its Frame
    // before the label is read. Reordering the list would break the comparison.
    for (const char* speed : {"1x", "2x", c.halfSpeed}) {
      viewer.Frame(kViewerFrame);
      EXPECT_EQ(TextOf(viewer, "btnTheatreSpeed_text"), speed);
      EXPECT_EQ(Overflowing(viewer), std::vector<std::string>{}) << speed;
      viewer.NextSpeed();
    }
    for (const Refusal why : refusals) {
      // Every refusal is given a detail, a site for OtherSite and an HTTP status for the others,
      // so a text that shows its detail is measured with it in place.
      viewer.ShowRefusal(why, why == Refusal::OtherSite ? "https://recordings.example.invalid" : "HTTP 404");
      viewer.Frame(kViewerFrame);
      // Set after ShowRefusal, so a failure below is reported with the refusal being shown and not
      // the one before.
      SCOPED_TRACE(viewer.refusal());
      EXPECT_EQ(TextOf(viewer, "txtTheatreRefusedTitle"), c.title);
      EXPECT_EQ(TextOf(viewer, "btnTheatreBack_text"), c.back);
      EXPECT_EQ(TextOf(viewer, "txtTheatreRefused"), viewer.refusalShown());
      EXPECT_FALSE(viewer.refusalShown().empty());
      // A key left untranslated would pass the check for an empty text, so the word that marks a
      // key is looked for too.
      EXPECT_EQ(viewer.refusalShown().find("theatre"), std::string::npos) << "a key for a text";
      EXPECT_EQ(Overflowing(viewer), std::vector<std::string>{});
    }
  }
}

}  // namespace
