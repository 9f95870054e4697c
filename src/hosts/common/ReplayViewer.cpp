/*
 * Shows a recording to a player: it parses the bytes into a ReplayTheatre and lays a second engine
 * world, `controls`, over the recorded one, with a scrubber, buttons, the time and a refusal card.
 * Opening ends either with `playing` set and the bar shown, or in Refuse with the card shown. Each
 * Frame takes keys and the scrubbing finger first, then runs the controls' world, then advances
 * the recording, and Show copies the new position back into the widgets. A seek or replay whose
 * world cannot be made anew drops `playing`, so code that runs after such a call has to test it
 * again.
 */
#include "hosts/common/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "bot/Replay.h"
#include "content/StringTable.h"
#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "ui/Localization.h"

namespace hosts {

namespace {

using engine::FontFace;
using engine::GameObject;
using engine::IconShape;
using engine::Vec2;
using namespace content::ui;

const Vec2 kTop(0.5f, 1), kBottom(0.5f, 0), kCentre(0.5f), kLeft(0, 0.5f), kTopRight(1, 1);

// m:ss, or h:mm:ss past the hour
std::string Clock(double seconds) {
  // Part seconds are cut off, not rounded, and negatives count as 0: 3725.8 becomes 3725 and reads
  // 1:02:05, while 59.9 reads 0:59.
  const long total = std::lround(std::floor(std::max(seconds, 0.0)));
  char text[32];
  if (total >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

engine::WorldConfig BarConfig(const std::string& systemLanguage) {
  engine::WorldConfig config;
  config.logToStderr = false;
  config.systemLanguage = systemLanguage;
  return config;  // no data folder: the bar stores nothing
}

struct RefusalText {
  ReplayViewer::Refusal why;
  const char* key;   // the card's text in the string table
  const char* word;  // the page's name for it, where the page finds it itself
};
// KeyOf searches this by reason and RefusalNamed by word. A reason without a row gets the damaged
// text, and a row with a null word cannot be named from outside.
constexpr RefusalText kRefusals[] = {
    {ReplayViewer::Refusal::Damaged, "theatreDamaged", nullptr},
    {ReplayViewer::Refusal::OtherVersion, "theatreOtherVersion", nullptr},
    {ReplayViewer::Refusal::NotRecording, "theatreNotRecording", nullptr},
    {ReplayViewer::Refusal::Unreadable, "theatreUnreadable", "unreadable"},
    {ReplayViewer::Refusal::TooLarge, "theatreTooLarge", "tooLarge"},
    {ReplayViewer::Refusal::TooLong, "theatreTooLong", nullptr},
    {ReplayViewer::Refusal::NoRoom, "theatreNoRoom", nullptr},
    {ReplayViewer::Refusal::OtherSite, "theatreOtherSite", "otherSite"},
    {ReplayViewer::Refusal::NotDownloaded, "theatreNotDownloaded", "notDownloaded"},
};

const char* KeyOf(ReplayViewer::Refusal why) {
  for (const RefusalText& r : kRefusals)
    if (r.why == why) return r.key;
  return "theatreDamaged";
}

// the string table's English text of a key, with {0} replaced: what the log says
std::string English(std::string_view key, const std::string& value) {
  // A linear search that is only run for refusals. Column 0 holds the English text, and just the
  // first {0} is replaced.
  for (const LocalizedString& entry : content::StringTable())
    if (entry.key == key) {
      std::string text(entry.text[0]);
      if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
      return text;
    }
  // An unknown key comes back as itself, so the log still says something.
  return std::string(key);
}

// what a file the reader refused is: some other file (its first line is no recording's
// header), another build's recording, or a damaged one
ReplayViewer::Refusal Classify(std::string_view bytes, const std::string& error) {
  // With exceptions turned off a bad header gives a discarded value, which is not an object and so
  // fails the test below. When there is no newline, find returns npos and the whole input is
  // parsed.
  const nlohmann::json header = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')), nullptr, false);
  // The order matters: contains guards the [] lookup, which on a const object must not be given a
  // missing key.
  if (!header.is_object() || !header.contains("replay") || header["replay"] != "brimvault")
    return ReplayViewer::Refusal::NotRecording;
  // These phrases are matched against the message from Replay::Parse, so rewording them there
  // without changing them here turns an other-version refusal into a damaged one.
  if (error.find("another version of the game") != std::string::npos ||
      error.find("a recording in another format") != std::string::npos)
    return ReplayViewer::Refusal::OtherVersion;
  return ReplayViewer::Refusal::Damaged;
}

}  // namespace

bool ReplayViewer::RefusalNamed(std::string_view word, Refusal& out) {
  // Rows with a null word are skipped before the comparison, which cannot take a null pointer.
  // `out` is left untouched when nothing matches.
  for (const RefusalText& r : kRefusals)
    if (r.word && word == r.word) {
      out = r.why;
      return true;
    }
  return false;
}

ReplayViewer::ReplayViewer(std::string folder) : ReplayViewer(std::move(folder), Speech{}) {}

// `pointers` is bound to the input of `controls`, so `controls` has to be declared ahead of it in
// the class: members are built in declaration order, whatever the order written here.
ReplayViewer::ReplayViewer(std::string folder, Speech speech)
    : scratch(std::move(folder)),
      spoken(speech),
      controls(std::make_unique<engine::World>(BarConfig(speech.systemLanguage))),
      pointers(controls->input()) {
  // the player's choice, in the bar's own settings (kept in memory only), before the texts
  // are first read
  controls->settings().SetString(Localization::kSettingKey, speech.choice);
  // Comes before Build, which already formats the speed button's text through this world's
  // Localization.
  Strings(*controls);
  Build();
}

ReplayViewer::~ReplayViewer() {
  playing.reset();  // the recording's world, then the bar's
  std::error_code ignored;
  // Runs after the theatre is gone, because its world keeps its stored files in this folder. The
  // error_code form keeps a failed delete from throwing out of the destructor.
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}

// Null while nothing plays. Do not keep the pointer across frames: opening, refusing and seeking
// backwards all replace or destroy that world.
engine::World* ReplayViewer::game() { return playing ? &playing->world() : nullptr; }

engine::Input& ReplayViewer::input() { return controls->input(); }

void ReplayViewer::Resize(int pixelWidth, int pixelHeight) {
  // At least 1 each way, so a window reporting 0 does not put a zero screen size into the input.
  controls->input().screenWidth = std::max(pixelWidth, 1);
  controls->input().screenHeight = std::max(pixelHeight, 1);
}

// Builds the widgets once, all in the controls' world. Backdrop, card and bar start inactive, and
// Open or Refuse then chooses which are seen. The button listeners capture `this`, so the viewer
// must stay at one address for as long as its controls live.
void ReplayViewer::Build() {
  GameObject& canvas = controls->CreateObject("TheatreCanvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();

  // behind everything, the fog's indigo where no recording plays (under the refusal card)
  GameObject& backdrop = Stretch(canvas, "theatreBackdrop");
  backdrop.AddComponent<engine::Image>().color = engine::Rgb(0x1a1530);
  backdrop.SetActive(false);
  refusedBackdrop = &backdrop;

  // the bar along the foot of the screen, above the recorded game's advert banner: the
  // scrubber over the whole width, the controls and the time below it
  GameObject& bar = Widget(canvas, "theatreBar", kBottom, Vec2(0.5f, 0), Vec2(0, kBannerTop + 16), Vec2(1080 - 2 * kMargin, 330));
  // opaque: through the panels' usual face the recorded game's own texts (its banner)
  // show and clash with the time
  PanelFace(bar, 44).color = engine::Rgb(0x141024);
  barPanel = &bar;

  // The touch area is larger than the track it holds, 140 high against 34 and 30 wider at each
  // end, so a finger need not hit the thin track. ReadScrub takes the touch by this area but
  // measures along the track.
  GameObject& scrub = Widget(bar, "theatreScrub", kTop, Vec2(0.5f, 1), Vec2(0, -10), Vec2(1080 - 2 * kMargin - 60, 140));
  scrubArea = scrub.GetComponent<engine::RectTransform>();
  GameObject& track = Widget(scrub, "theatreTrack", kCentre, Vec2(0.5f), Vec2(0), Vec2(1080 - 2 * kMargin - 120, 34));
  RoundedFace(track, 17, engine::Rgb(0x07060d, 0.8f), 3, Rim());
  scrubTrack = track.GetComponent<engine::RectTransform>();
  GameObject& fill = Stretch(track, "theatreFill", 5);
  RoundedFace(fill, 12, Gold());
  auto& slider = track.AddComponent<engine::Slider>();
  slider.value = 0;
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  progress = &slider;
  // Anchored to the track's left edge, so Show can place it at fraction times the track's width.
  GameObject& handle = Widget(track, "theatreKnob", kLeft, Vec2(0.5f), Vec2(0), Vec2(70));
  knob = &RoundedFace(handle, 35, Gold(), 5, engine::Rgb(0xfff6e5));

  engine::Button& play = MakeButton(bar, "btnTheatrePlay", Vec2(0, 0), Vec2(40 + 85, 30 + 75), Vec2(170, 150), true);
  playIcon = &Icon(play.gameObject(), "btnTheatrePlay_icon", kCentre, Vec2(0), 84, IconShape::Play);
  play.AddListener([this] { TogglePlay(); });

  // The x is the left margin of 40, the play button's 170, a gap of 30 and half of this button's
  // 200, which makes 340.
  engine::Button& speed = MakeButton(bar, "btnTheatreSpeed", Vec2(0, 0), Vec2(40 + 170 + 30 + 100, 30 + 75), Vec2(200, 150), false);
  speedText = &Label(speed.gameObject(), "btnTheatreSpeed_text", kCentre, Vec2(0), Vec2(190, 120), SpeedText(1), 60,
                     FontFace::Bold, Ink());
  speed.AddListener([this] { NextSpeed(); });

  timeText = &Label(bar, "txtTheatreTime", Vec2(1, 0), Vec2(-40, 30 + 75), Vec2(500, 110), "0:00 / 0:00", 60,
                    FontFace::Bold, Gold(), engine::Text::Align::End);

  // A child of the canvas, not of the bar, so it remains when the bar is hidden behind a refusal.
  engine::Button& close = MakeButton(canvas, "btnTheatreClose", kTopRight, Vec2(-kMargin - 75, -kMargin - 75), Vec2(150, 150), false);
  // opaque, as the bar: the recorded game's own control in that corner would read through it
  close.gameObject().GetComponent<engine::Image>()->color = engine::Rgb(0x141024);
  Caption(close, "", IconShape::Close);
  close.AddListener([this] { Close(); });

  // the card that says why a recording cannot be played
  GameObject& card = Widget(canvas, "theatreRefused", kCentre, Vec2(0.5f), Vec2(0, 80), Vec2(940, 720));
  PanelFace(card, 48);
  Icon(card, "theatreRefused_icon", kTop, Vec2(0, -120), 120, IconShape::Close);
  LabelSaid(card, "txtTheatreRefusedTitle", kTop, Vec2(0, -250), Vec2(860, 90), "theatreCannotPlay", 46,
            FontFace::Bold, Gold());
  engine::Text& why = Label(card, "txtTheatreRefused", kTop, Vec2(0, -410), Vec2(820, 200), "", 40, FontFace::Regular, Ink());
  why.wrap = true;
  refusedText = &why;
  engine::Button& back = MakeButton(card, "btnTheatreBack", kBottom, Vec2(0, 105), Vec2(520, 150), true);
  CaptionSaid(back, "back", IconShape::ArrowLeft);
  back.AddListener([this] { Close(); });
  card.SetActive(false);
  refusedCard = &card;
  bar.SetActive(false);
}

bool ReplayViewer::OpenFile(const std::string& path) {
  std::string why;
  const std::optional<std::string> bytes = engine::AtomicFile::Read(path, bot::Replay::kMaxFileBytes, &why);
  if (!bytes) {
    Refuse(Refusal::Unreadable, "it cannot be read: " + why);
    controls->log().Warning("theatre: " + path + ": " + why);
    return false;
  }
  return Open(*bytes, path);
}

bool ReplayViewer::Open(std::string_view bytes, const std::string& name) {
  // The old world goes first, since the new theatre empties and refills the same scratch folder.
  playing.reset();
  // Checked before parsing, so an oversized input costs no parse.
  if (bytes.size() > bot::Replay::kMaxFileBytes) {
    Refuse(Refusal::TooLarge, "");
    return false;
  }
  bot::Replay replay;
  std::string error;
  if (!bot::Replay::Parse(bytes, replay, error)) {
    controls->log().Warning("theatre: " + name + ": refused: " + error);
    Refuse(Classify(bytes, error), error);
    return false;
  }
  // The declared length is tested before any world is made for it.
  if (replay.frames > kMostFrames) {
    Refuse(Refusal::TooLong, "it declares " + std::to_string(replay.frames) + " frames, more than the theatre plays");
    return false;
  }
  playing = std::make_unique<ReplayTheatre>(std::move(replay), scratch);
  // Has to precede Start, as the theatre takes its sound before its world is made.
  playing->SetSound(&heard);
  if (!playing->Start(error)) {
    playing.reset();
    Refuse(Refusal::NoRoom, error);
    return false;
  }
  // An earlier refusal is cleared only now, when the new world stands.
  refusedWhy.clear();
  shownWhy.clear();
  if (GameObject* card = refusedCard.Get()) card->SetActive(false);
  if (GameObject* backdrop = refusedBackdrop.Get()) backdrop->SetActive(false);
  if (GameObject* panel = barPanel.Get()) panel->SetActive(true);
  // it opens playing: the player came to watch
  playing->Play(error);
  Show();
  return true;
}

// For reasons found outside the reader. With `playing` gone, Frame advances nothing and Show
// leaves the widgets alone.
void ReplayViewer::ShowRefusal(Refusal why, const std::string& detail) {
  playing.reset();
  Refuse(why, detail);
}

// Keeps two texts: `refusedWhy` in English, with the reader's own reason where there is one, and
// `shownWhy` in the player's language for the card.
void ReplayViewer::Refuse(Refusal why, const std::string& detail) {
  const char* key = KeyOf(why);
  // the card's text places the site or the download's fault; the others are the reader's
  // reasons, for the log
  const bool placed = why == Refusal::OtherSite || why == Refusal::NotDownloaded;
  if (placed || detail.empty()) {
    refusedWhy = English(key, detail);
  } else {
    // the reader's reasons begin in lower case and may name a line: a sentence
    refusedWhy = detail;
    if (refusedWhy.rfind("line ", 0) == 0)
      if (const size_t colon = refusedWhy.find(": "); colon != std::string::npos) refusedWhy.erase(0, colon + 2);
    // The cast is needed because toupper is undefined for negative char values, which bytes
    // outside ASCII can be.
    refusedWhy[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(refusedWhy[0])));
    if (refusedWhy.back() != '.') refusedWhy += '.';
  }
  // Only the placed reasons put their detail on the card; a reader's reason stays in `refusedWhy`.
  shownWhy = Strings(*controls).Format(key, {placed ? detail : std::string()});
  if (engine::Text* text = refusedText.Get()) text->text = shownWhy;
  if (GameObject* panel = barPanel.Get()) panel->SetActive(false);
  if (GameObject* card = refusedCard.Get()) card->SetActive(true);
  if (GameObject* backdrop = refusedBackdrop.Get()) backdrop->SetActive(true);
}

// Destroys the theatre, so a caller must not use `playing` afterwards without testing it.
void ReplayViewer::Fail(const std::string& error) {
  // a world that could not be made anew: nothing is left to watch
  playing.reset();
  Refuse(Refusal::NoRoom, error);
}

std::string ReplayViewer::SpeedText(double speed) const {
  const Localization& strings = controls->Get<Localization>();
  std::string number;
  // Whole speeds lose their decimals: 2.0 is written as 2, and 0.5 keeps one place. A finer speed
  // such as 0.25 would be rounded here.
  if (speed == std::floor(speed)) strings.AppendNumber(number, static_cast<int64_t>(speed));
  else strings.AppendDecimal(number, speed, 1);
  return strings.Format("theatreSpeed", {number});
}

void ReplayViewer::TogglePlay() {
  if (!playing) return;
  std::string error;
  playing->TogglePlay(error);
  // The message is the only sign of failure, as the call returns nothing. It can fail because
  // playing from the end starts the recording over.
  if (!error.empty()) Fail(error);
}

void ReplayViewer::NextSpeed() {
  // The caption is not touched here; Show notices that the speed differs from `shownSpeed`.
  if (playing) playing->NextSpeed();
}

void ReplayViewer::SeekSeconds(double seconds) {
  if (!playing) return;
  std::string error;
  // Seeking back replays from frame 0, so it costs more the later the target lies.
  if (!playing->Seek(playing->FrameAt(seconds), error)) Fail(error);
}

// Follows one finger from its touch down to its release, ignoring others meanwhile. Until the
// release only `scrubFraction` moves, and the recording stands still.
void ReplayViewer::ReadScrub() {
  const engine::Input& in = controls->input();
  const engine::RectTransform* area = scrubArea.Get();
  const engine::RectTransform* track = scrubTrack.Get();
  if (!playing || !area || !track || !area->visible()) {
    // Lets go of the finger when the scrubber is gone, as a finger still held would keep Frame
    // from advancing the recording.
    scrubFinger = -1;
    return;
  }
  const engine::RectTransform::ScreenRect r = track->screenRect();
  const auto along = [&](engine::Vec2 p) {
    // With the track at x 100 and 800 wide, a touch at 300 gives 0.25 and one at 60 is clamped to
    // 0. A track without width gives 0 instead of dividing by it.
    return r.width > 0 ? std::clamp(static_cast<double>((p.x - r.x) / r.width), 0.0, 1.0) : 0.0;
  };
  for (int i = 0; i < in.allTouchCount(); ++i) {
    const engine::Touch& t = in.GetAnyTouch(i);
    if (scrubFinger < 0 && t.phase == engine::TouchPhase::Began && area->ContainsScreenPoint(t.position)) {
      scrubFinger = t.fingerId;
      scrubFraction = along(t.position);
    } else if (t.fingerId == scrubFinger) {
      if (t.phase == engine::TouchPhase::Canceled) {
        // A cancelled touch seeks nowhere, and the knob returns to the playing position.
        scrubFinger = -1;
      } else {
        scrubFraction = along(t.position);
        // one drag is one seek, where the finger lets go
        if (t.phase == engine::TouchPhase::Ended) {
          // Released before the seek, so this same frame can already advance from the new place.
          scrubFinger = -1;
          SeekSeconds(scrubFraction * playing->duration());
        }
      }
    }
  }
}

void ReplayViewer::Frame(double realSeconds) {
  engine::Input& in = controls->input();
  if (in.GetKeyDown(engine::Key::Escape)) Close();
  if (playing) {
    // Read once, ahead of both seeks. Each call below tests `playing` for itself, since a failed
    // seek before it may have dropped the theatre.
    const double now = playing->TimeAt(playing->frame());
    if (in.GetKeyDown(engine::Key::Left)) SeekSeconds(now - kKeySeekSeconds);
    if (in.GetKeyDown(engine::Key::Right)) SeekSeconds(now + kKeySeekSeconds);
    if (in.GetKeyDown(engine::Key::Up) || in.GetKeyDown(engine::Key::Down)) TogglePlay();
  }
  ReadScrub();
  // A button pressed here can pause the recording or drop it, which is why `playing` is tested
  // again afterwards.
  controls->Frame(realSeconds);  // the bar's controls answer their fingers here
  // while a finger holds the scrubber the picture waits for where it lets go
  if (playing && scrubFinger < 0) playing->Advance(realSeconds);
  else heard.SetAudible(false);
  // After the advance, so the bar shows the position of the frame about to be drawn.
  Show();
  pointers.FrameDone();
}

void ReplayViewer::Show() {
  if (!playing) return;
  const double duration = playing->duration();
  // During a drag the finger's place stands in for the playing position, in the knob and the time
  // alike. An empty recording has duration 0 and shows 0.
  const double fraction = scrubFinger >= 0 ? scrubFraction
                          : duration > 0   ? playing->TimeAt(playing->frame()) / duration
                                           : 0.0;
  if (engine::Slider* s = progress.Get()) s->value = static_cast<float>(fraction);
  if (engine::Image* k = knob.Get())
    if (const engine::RectTransform* track = scrubTrack.Get())
      k->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition =
          Vec2(static_cast<float>(fraction) * track->sizeDelta.x, 0);
  if (engine::Image* icon = playIcon.Get()) icon->icon = playing->playing() ? IconShape::Pause : IconShape::Play;
  // Formats the caption only on a change. A newly opened recording starts at 1x, so a caption left
  // from the previous one is corrected here too.
  if (playing->speed() != shownSpeed) {
    shownSpeed = playing->speed();
    if (engine::Text* t = speedText.Get()) t->text = SpeedText(shownSpeed);
  }
  // At a quarter of a 200 second recording this reads "0:50 / 3:20". The text widget is written
  // only when the string differs, which is about once a second in normal play.
  const std::string time = Clock(fraction * duration) + " / " + Clock(duration);
  if (time != shownTime) {
    shownTime = time;
    if (engine::Text* t = timeText.Get()) t->text = time;
  }
}

}  // namespace hosts
