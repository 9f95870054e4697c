#include "hosts/common/ReplayTheatre.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <system_error>

#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalServiceOptions.h"
#include "engine/services/PlatformServices.h"
#include "hosts/common/ReplayTheatreSound.h"
#include "hosts/common/ReplayTheatreTap.h"

namespace hosts {

namespace fs = std::filesystem;

namespace {

// the games service's clock in a watched world: the game's own time from a fixed day, as the
// headless host plays recordings, so that the world plays alike however often it is made
constexpr int64_t kTheatreEpoch = 1767225600;  // 1 Jan 2026, 00:00 UTC

}  // namespace

ReplayTheatre::ReplayTheatre(bot::Replay replay, std::string folder)
    : scratch(std::move(folder)), player(std::move(replay)) {
  // the frame times, as stretches: a time event sets the frames' time from its frame on
  double dt = 1.0 / 60, start = 0;
  uint64_t from = 0;
  for (const bot::ReplayEvent& e : player.recording().events) {
    if (e.kind != bot::ReplayEvent::Kind::Time) continue;
    start += static_cast<double>(e.frame - from) * dt;
    from = e.frame;
    dt = e.dt;
    if (!stretches.empty() && stretches.back().frame == from) stretches.pop_back();
    stretches.push_back({from, dt, start});
  }
  if (stretches.empty() || stretches.front().frame != 0) stretches.insert(stretches.begin(), {0, 1.0 / 60, 0});
}

ReplayTheatre::~ReplayTheatre() {
  if (heard) heard->SetAudible(false);  // what was playing fades out
  game.reset();
}

bool ReplayTheatre::Start(std::string& error) { return Rebuild(error); }

bool ReplayTheatre::Rebuild(std::string& error) {
  game.reset();  // its files are let go before the folder is emptied
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  if (ec || !fs::is_directory(scratch)) {
    error = "cannot make the folder " + scratch + " to watch the recording in";
    return false;
  }
  if (!player.PrepareDataDir(scratch, error)) return false;
  player.Rewind();
  const bot::Replay& r = player.recording();
  game = std::make_unique<engine::World>(engine::WorldConfig{r.seed, scratch, r.language, false});
  // the day the session saw: a daily run's track is that day's
  if (!r.date.empty()) game->SetDate(r.date);
  if (heard) {
    engine::AudioSystem& audio = game->Get<engine::AudioSystem>();
    audio.SetDevice(std::make_unique<ReplayTheatreTap>(audio.mixer(), *heard));
  }
  game->input().screenWidth = r.width;
  game->input().screenHeight = r.height;
  engine::PlatformServices& services = game->Get<engine::PlatformServices>();
  services.Configure(engine::LocalServiceOptions{});
  if (engine::LocalGamesService* games = services.localGames()) {
    engine::World* w = game.get();
    games->SetClock([w] { return kTheatreEpoch + static_cast<int64_t>(w->clock().time()); });
  }
  content::BuildGameScene(*game);
  played = 0;
  owed = 0;
  return true;
}

void ReplayTheatre::Step() {
  const double dt = player.Apply(*game, played);
  game->Frame(dt);
  ++played;
}

double ReplayTheatre::TimeAt(uint64_t f) const {
  f = std::min(f, frames());
  // the last stretch that begins at or before f
  auto it = std::upper_bound(stretches.begin(), stretches.end(), f,
                             [](uint64_t frame, const Stretch& s) { return frame < s.frame; });
  const Stretch& s = *(it - 1);
  return s.start + static_cast<double>(f - s.frame) * s.dt;
}

uint64_t ReplayTheatre::FrameAt(double seconds) const {
  if (!(seconds > 0)) return 0;
  if (seconds >= duration()) return frames();
  auto it = std::upper_bound(stretches.begin(), stretches.end(), seconds,
                             [](double t, const Stretch& s) { return t < s.start; });
  const Stretch& s = *(it - 1);
  // frames that take no time all fall at their stretch's start
  const double into = s.dt > 0 ? std::floor((seconds - s.start) / s.dt + 1e-9) : 0;
  const uint64_t f = s.frame + static_cast<uint64_t>(std::max(into, 0.0));
  return std::min(f, frames());
}

bool ReplayTheatre::SetSpeed(double s) {
  for (size_t i = 0; i < std::size(kSpeeds); ++i)
    if (kSpeeds[i] == s) {
      speedIndex = i;
      return true;
    }
  return false;
}

void ReplayTheatre::Play(std::string& error) {
  if (AtEnd() && !Seek(0, error)) return;
  isPlaying = true;
  owed = 0;
}

void ReplayTheatre::Pause() {
  isPlaying = false;
  if (heard) heard->SetAudible(false);
}

void ReplayTheatre::TogglePlay(std::string& error) {
  if (isPlaying) Pause();
  else Play(error);
}

void ReplayTheatre::Advance(double realSeconds) {
  // heard only at the speed it was played at
  if (heard) heard->SetAudible(isPlaying && game && speed() == 1.0);
  if (!isPlaying || !game) return;
  owed += std::max(realSeconds, 0.0) * speed();
  for (uint64_t n = 0; n < kMostFramesPerAdvance && !AtEnd(); ++n) {
    const double next = TimeAt(played + 1) - TimeAt(played);
    // a frame is played once the time it was given has come
    if (next > owed + 1e-9) break;
    owed -= next;
    Step();
  }
  // what a stall left over is not made up later
  owed = std::min(owed, 0.1);
  if (AtEnd()) Pause();
}

bool ReplayTheatre::Seek(uint64_t target, std::string& error) {
  // the frames a seek goes past are not heard; their sounds are over by the time it lands
  if (heard) heard->SetAudible(false);
  target = std::min(target, frames());
  if (!game || target < played) {
    if (!Rebuild(error)) return false;
  }
  while (played < target) {
    Step();
    ++simulated;
  }
  owed = 0;
  return true;
}

}  // namespace hosts
