// The theatre watches a recorded bot session: a seek, forwards or back, lands on the very
// snapshot the headless game shows when it plays the recording to that frame, and so does
// watching it play; the speeds and the pause hold the frames to the real time they are given.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "bot/Replay.h"
#include "hosts/common/ReplayTheatre.h"
#include "hosts/common/ReplayTheatreSound.h"
#include "hosts/headless/HeadlessProcess.h"
#include "hosts/qa/Snapshot.h"
#include "support/TempFolder.h"

namespace {

// what the game shows, without the label, the log lines, the sounds started and the pickups
// credited (each snapshot takes those since the last, and a seek that goes on from where a
// snapshot was taken has had one)
nlohmann::json TheatreGameOf(nlohmann::json s) {
  s.erase("label");
  s.erase("log");
  s["audio"].erase("shots");
  s["pickups"].erase("credited");
  return s;
}

// A bot's session with deaths and continues, recorded once for the whole suite.
class TheatreRecording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder("theatre");
    file = (*folder / "session.replay").string();
    Snapshots("--bot casual --seed 4 --seconds 70 --record " + file, "");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static bot::Replay Read() {
    bot::Replay r;
    std::string error;
    EXPECT_TRUE(bot::Replay::Read(file, r, error)) << error;
    return r;
  }
  // the headless game's own playback, stopped after `frames` frames
  static nlohmann::json PlayedTo(uint64_t frames) {
    return TheatreGameOf(Snapshots("--replay " + file + " --frames " + std::to_string(frames), "").back());
  }
  static TempFolder* folder;
  static std::string file;
};
TempFolder* TheatreRecording::folder = nullptr;
std::string TheatreRecording::file;

TEST_F(TheatreRecording, ASeekForwardsOrBackLandsOnTheSnapshotOfPlayingToThatFrame) {
  TempFolder scratch("theatre-seek");
  hosts::ReplayTheatre theatre(Read(), scratch.path().string());
  std::string error;
  ASSERT_TRUE(theatre.Start(error)) << error;
  ASSERT_EQ(theatre.frames(), 4200u);
  struct Case {
    uint64_t target;
    const char* what;
  };
  const Case cases[] = {
      {600, "forwards from the start, into the opening scene's end"},
      {2400, "forwards from there, past deaths and continues"},
      {900, "backwards, through a world made anew"},
      {900, "to where it stands"},
      {3600, "a minute in"},
      {0, "back to the start"},
      {4200, "to the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(theatre.Seek(c.target, error)) << error;
    EXPECT_EQ(theatre.frame(), c.target);
    EXPECT_EQ(TheatreGameOf(hosts::TakeSnapshot(theatre.world(), "seek")), PlayedTo(c.target));
  }
  // past the end is the end
  ASSERT_TRUE(theatre.Seek(99999, error)) << error;
  EXPECT_EQ(theatre.frame(), 4200u);
}

TEST_F(TheatreRecording, WatchingItPlayLandsWhereASeekDoes) {
  std::string error;
  nlohmann::json played;
  {
    TempFolder scratch("theatre-play");
    hosts::ReplayTheatre watched(Read(), scratch.path().string());
    ASSERT_TRUE(watched.Start(error)) << error;
    watched.Play(error);
    // a display's frames at 60 Hz, which the recording's 1/60 s frames follow one for one
    while (watched.frame() < 1500 && watched.playing()) watched.Advance(1.0 / 60);
    ASSERT_EQ(watched.frame(), 1500u);
    played = TheatreGameOf(hosts::TakeSnapshot(watched.world(), "played"));
  }  // the game's single instances are one world's at a time: this one goes first

  TempFolder other("theatre-play-seek");
  hosts::ReplayTheatre sought(Read(), other.path().string());
  ASSERT_TRUE(sought.Start(error)) << error;
  ASSERT_TRUE(sought.Seek(1500, error)) << error;
  EXPECT_EQ(TheatreGameOf(hosts::TakeSnapshot(sought.world(), "sought")), played);
  EXPECT_EQ(played, PlayedTo(1500));
}

TEST_F(TheatreRecording, TheSpeedsAndThePauseHoldTheFramesToTheRealTime) {
  TempFolder scratch("theatre-speed");
  hosts::ReplayTheatre theatre(Read(), scratch.path().string());
  std::string error;
  ASSERT_TRUE(theatre.Start(error)) << error;
  EXPECT_FALSE(theatre.playing()) << "it opens paused";
  struct Case {
    double speed;
    bool play;
    uint64_t frames;  // in one second of a 60 Hz display
  };
  const Case cases[] = {{1.0, true, 60}, {2.0, true, 120}, {0.5, true, 30}, {2.0, false, 0}, {1.0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.play ? " playing" : " paused"));
    ASSERT_TRUE(theatre.SetSpeed(c.speed));
    if (c.play) theatre.Play(error);
    else theatre.Pause();
    const uint64_t before = theatre.frame();
    for (int i = 0; i < 60; ++i) theatre.Advance(1.0 / 60);
    EXPECT_EQ(theatre.frame() - before, c.frames);
  }
  EXPECT_FALSE(theatre.SetSpeed(3.0));
  EXPECT_EQ(theatre.speed(), 1.0);
  // the speed button goes round
  theatre.NextSpeed();
  EXPECT_EQ(theatre.speed(), 2.0);
  theatre.NextSpeed();
  EXPECT_EQ(theatre.speed(), 0.5);

  // a stall plays a few frames, not a seek's worth
  theatre.Play(error);
  const uint64_t before = theatre.frame();
  theatre.Advance(5.0);
  EXPECT_EQ(theatre.frame() - before, hosts::ReplayTheatre::kMostFramesPerAdvance);

  // at the end it stops; play again starts from the beginning
  ASSERT_TRUE(theatre.Seek(theatre.frames() - 3, error)) << error;
  theatre.SetSpeed(1.0);
  for (int i = 0; i < 10; ++i) theatre.Advance(1.0 / 60);
  EXPECT_TRUE(theatre.AtEnd());
  EXPECT_FALSE(theatre.playing());
  theatre.Play(error);
  EXPECT_TRUE(theatre.playing());
  EXPECT_EQ(theatre.frame(), 0u);
}

// what the theatre's sound has ready, pulled at once, after `into`
void DrainInto(hosts::ReplayTheatreSound& sound, std::vector<float>& into) {
  std::vector<float> block(2 * hosts::ReplayTheatreSound::kRingFrames);
  const int n = sound.Pull(block.data(), hosts::ReplayTheatreSound::kRingFrames);
  into.insert(into.end(), block.begin(), block.begin() + 2 * n);
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST_F(TheatreRecording, ASeekLandsOnTheSoundOfThatMomentWithNothingItWentPast) {
  constexpr double kStep = 1.0 / 60;
  constexpr int kAfter = 120;  // two seconds heard after the moment
  std::string error;
  // (one game world at a time: the game's sounds go to the newest)
  // straight through at 1x, past the moment
  std::vector<float> heard;
  uint64_t moment = 0;
  {
    hosts::ReplayTheatreSound sound;
    TempFolder scratch("theatre-sound-straight");
    hosts::ReplayTheatre straight(Read(), scratch.path().string());
    straight.SetSound(&sound);
    ASSERT_TRUE(straight.Start(error)) << error;
    moment = straight.FrameAt(40.0);
    straight.Play(error);
    while (straight.frame() < moment + kAfter) {
      straight.Advance(kStep);
      DrainInto(sound, heard);
    }
    straight.Pause();
    DrainInto(sound, heard);
  }
  // every recorded frame's time was heard (the headless frames are 1/60 s: 800 of the mixer's)
  ASSERT_EQ(heard.size(), 2 * 800 * (moment + kAfter));
  const size_t at = 2 * 800 * moment;
  ASSERT_GT(Rms(heard, at, heard.size()), 1e-3) << "the moment has sound to compare";

  // a seek there, then the same two seconds
  hosts::ReplayTheatreSound sound;
  TempFolder scratch("theatre-sound-seek");
  hosts::ReplayTheatre sought(Read(), scratch.path().string());
  sought.SetSound(&sound);
  ASSERT_TRUE(sought.Start(error)) << error;
  sought.Play(error);
  for (int i = 0; i < 15; ++i) sought.Advance(kStep);  // the start, heard
  ASSERT_TRUE(sought.Seek(moment, error)) << error;
  std::vector<float> after;
  DrainInto(sound, after);  // the start, faded out
  const size_t start = after.size();
  ASSERT_GT(start, 0u);
  EXPECT_NEAR(after.back(), 0.0f, 1e-6f) << "what played before the seek fades out";
  for (int i = 0; i < kAfter; ++i) {
    sought.Advance(kStep);
    DrainInto(sound, after);
  }
  sought.Pause();
  DrainInto(sound, after);
  ASSERT_EQ(after.size() - start, 2 * 800 * static_cast<size_t>(kAfter));
  // past its fade in, sample for sample what playing there gave: no sound the seek went past
  // sounds over it
  const size_t fade = 2 * hosts::ReplayTheatreSound::kFadeFrames;
  double worst = 0;
  for (size_t i = fade; i < after.size() - start - fade; ++i)
    worst = std::max(worst, static_cast<double>(std::fabs(after[start + i] - heard[at + i])));
  EXPECT_LT(worst, 1e-6);
}

TEST_F(TheatreRecording, OnlyPlainPlayingIsHeardAndEachStopFadesOut) {
  constexpr double kStep = 1.0 / 60;
  std::string error;
  hosts::ReplayTheatreSound sound;
  TempFolder scratch("theatre-sound-speeds");
  hosts::ReplayTheatre theatre(Read(), scratch.path().string());
  theatre.SetSound(&sound);
  ASSERT_TRUE(theatre.Start(error)) << error;
  ASSERT_TRUE(theatre.Seek(theatre.FrameAt(20.0), error)) << error;
  theatre.Play(error);
  const struct {
    double speed;
    bool playing;
    bool heard;
  } cases[] = {{1.0, true, true}, {2.0, true, false}, {1.0, true, true}, {0.5, true, false},
               {1.0, false, false}, {1.0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << "x" << (c.playing ? "" : ", paused"));
    theatre.SetSpeed(c.speed);
    if (c.playing) theatre.Play(error);
    else theatre.Pause();
    const uint64_t from = theatre.frame();
    // the end of what came before (a fade out), then what this speed makes heard
    std::vector<float> before;
    theatre.Advance(kStep);
    DrainInto(sound, before);
    if (!before.empty() && !c.heard) {
      EXPECT_NEAR(before.back(), 0.0f, 1e-6f);
    }
    std::vector<float> out;
    for (int i = 0; i < 60; ++i) {
      theatre.Advance(kStep);
      DrainInto(sound, out);
    }
    EXPECT_EQ(theatre.frame() > from, c.playing);
    if (c.heard) {
      EXPECT_GT(Rms(out, 0, out.size()), 1e-3);
    } else {
      EXPECT_TRUE(out.empty()) << out.size() / 2 << " frames heard";
    }
  }
}

TEST(ReplayTheatreTimes, TheTimelineFollowsTheRecordedFrameTimes) {
  // 10 frames of 1/60 s, then 20 of 1/30 s, then 10 that take no time
  bot::Replay r;
  r.frames = 40;
  bot::ReplayEvent e;
  e.kind = bot::ReplayEvent::Kind::Time;
  for (const auto& [frame, dt] : {std::pair<uint64_t, double>{0, 1.0 / 60}, {10, 1.0 / 30}, {30, 0.0}}) {
    e.frame = frame;
    e.dt = dt;
    r.events.push_back(e);
  }
  TempFolder scratch("theatre-times");
  hosts::ReplayTheatre theatre(r, scratch.path().string());
  struct Case {
    uint64_t frame;
    double seconds;
  };
  for (const Case& c : {Case{0, 0}, Case{6, 0.1}, Case{10, 1.0 / 6}, Case{13, 1.0 / 6 + 0.1}, Case{30, 5.0 / 6},
                        Case{40, 5.0 / 6}}) {
    EXPECT_NEAR(theatre.TimeAt(c.frame), c.seconds, 1e-9) << c.frame;
    if (c.frame < 30) {
      EXPECT_EQ(theatre.FrameAt(c.seconds), c.frame) << c.seconds;
    }
  }
  EXPECT_NEAR(theatre.duration(), 5.0 / 6, 1e-9);
  EXPECT_EQ(theatre.FrameAt(-1), 0u);
  EXPECT_EQ(theatre.FrameAt(100), 40u) << "a time past the end is the end";
  EXPECT_EQ(theatre.FrameAt(5.0 / 6), 40u);
}

}  // namespace
