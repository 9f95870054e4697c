#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "hosts/common/PointerFingers.h"
#include "hosts/common/ReplayTheatre.h"
#include "hosts/common/ReplayTheatreSound.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class World;
}  // namespace engine

namespace hosts {

// The replay theatre as a player hosts sees it: a recording playing in its own world, under a
// bar of the game's own look (play and pause, the speed, a scrubber with the time, and a close
// control) that lives in a small world of its own, so the player's fingers never reach the
// recorded game. A recording that cannot be played shows why, on a card with a close control.
//
//     ReplayViewer viewer(scratchFolder, {systemLanguage, playersChoice});  // before any other world
//                                                                       // is made for it
//     viewer.Resize(width, height);
//     viewer.Open(bytes);                  // or a refusal card
//     each frame: the host's events into viewer.fingers(), viewer.Frame(seconds), then draw
//     viewer.game() (when there is one) and viewer.bar()'s UI over it; closed() ends it
//     the host's audio output pulls viewer.sound() (and is closed before the viewer goes)
class ReplayViewer {
 public:
  // The language the bar and its card speak: the device's, and the player's choice as the
  // stored settings keep it ("System", or a language's English name).
  struct Speech {
    std::string systemLanguage = "English";
    std::string choice = "System";
  };
  // Why a recording cannot be played, as the card tells the player.
  enum class Refusal { Damaged, OtherVersion, NotRecording, Unreadable, TooLarge, TooLong, NoRoom, OtherSite, NotDownloaded };
  // The page's names for the refusals it finds itself ("otherSite", "notDownloaded",
  // "unreadable", "tooLarge"); false for another word.
  static bool RefusalNamed(std::string_view word, Refusal& out);

  ReplayViewer(std::string scratch, Speech speech);
  explicit ReplayViewer(std::string scratch);  // in English
  const Speech& speech() const { return spoken; }
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // The screen in pixels, for the bar and the fingers.
  void Resize(int pixelWidth, int pixelHeight);

  // A recording's bytes (`name` says where they came from, for the log); false, with the
  // refusal card showing the reason, when the game cannot play them.
  bool Open(std::string_view bytes, const std::string& name);
  bool OpenFile(const std::string& path);
  // The card with the host's own reason (a recording from another site: `detail` is the site;
  // one that could not be downloaded: what went wrong), and nothing playing.
  void ShowRefusal(Refusal why, const std::string& detail = "");
  // Why nothing plays, in English as the log gives it, "" while a recording plays; the card
  // says it in the language in use.
  const std::string& refusal() const { return refusedWhy; }
  const std::string& refusalShown() const { return shownWhy; }

  // One host frame: the bar's fingers and keys, then the recording's frames at the speed chosen.
  void Frame(double realSeconds);

  // The recording's world, to draw; null when none plays.
  engine::World* game();
  ReplayTheatre* theatre() { return playing.get(); }
  engine::World& bar() { return *controls; }
  engine::Input& input();
  PointerFingers& fingers() { return pointers; }
  // What the recording sounds like, for the host's audio output to pull.
  ReplayTheatreSound& sound() { return heard; }
  // The close control was pressed (or Escape): the host ends the viewer.
  bool closed() const { return wantsClose; }

  // The longest recording the theatre takes: a seek to its end must stay a wait, not a hang.
  static constexpr uint64_t kMostFrames = 60ull * 60 * 60 * 2;
  // Seconds the arrow keys seek by.
  static constexpr double kKeySeekSeconds = 5;

  // The bar's own operations, as its controls call them.
  void TogglePlay();
  void NextSpeed();
  void SeekSeconds(double seconds);
  void Close() { wantsClose = true; }

 private:
  void Build();
  // `detail` is the reader's reason (for the log) or what the card's text places in it
  void Refuse(Refusal why, const std::string& detail);
  void ReadScrub();
  void Show();
  void Fail(const std::string& error);
  std::string SpeedText(double speed) const;

  std::string scratch;
  Speech spoken;
  std::unique_ptr<engine::World> controls;  // made first: the recording's world is always the newer
  PointerFingers pointers;
  ReplayTheatreSound heard;  // before the theatre, which sends it the recording's sound
  std::unique_ptr<ReplayTheatre> playing;
  std::string refusedWhy, shownWhy;
  double shownSpeed = 0;  // the speed the label says, so it is rebuilt only on change
  bool wantsClose = false;

  engine::Ref<engine::GameObject> barPanel, refusedCard, refusedBackdrop;
  engine::Ref<engine::Image> playIcon, knob;
  engine::Ref<engine::Text> speedText, timeText, refusedText;
  engine::Ref<engine::Slider> progress;
  engine::Ref<engine::RectTransform> scrubArea, scrubTrack;
  int scrubFinger = -1;       // the finger dragging the scrubber, -1 for none
  double scrubFraction = 0;   // where it is, 0 to 1 along the track
  std::string shownTime;      // the time label's text as last set, so it is rebuilt only on change
};

}  // namespace hosts
