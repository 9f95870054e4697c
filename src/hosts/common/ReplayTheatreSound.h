#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace hosts {

// The sound of a watched recording, on its way from the recorded world's mixer to the host's
// audio output. The recorded world renders its mixer frame by frame, as its recorded time
// goes (so its sounds start and end where the picture has them), and hands the frames here;
// the host's audio thread pulls them out at the output's own pace.
//
// Only plain playing at normal speed is heard. Paused, at half or double speed and while a
// seek plays the recording forward, the world's sound is rendered and let go: its mixer stays
// in step with the picture, so what sounds once it plays on at 1x is what sounded at that
// moment of the session (the music where it was, no pile of the sounds the seek went past).
// Every stop fades out and every start fades in over kFadeFrames, so nothing clicks.
//
//     game thread: SetAudible(...) as the theatre plays, Take(...) from the world's device
//     audio thread: Pull(out, frames)
class ReplayTheatreSound {
 public:
  static constexpr int kFadeFrames = 240;    // 5 ms at 48 kHz
  static constexpr int kRingFrames = 16384;  // about 0.34 s
  // the output waits for this much before it starts (or starts again after running dry), so
  // that the frames' uneven pace does not reach the ears
  static constexpr int kLeadFrames = 2048;

  ReplayTheatreSound();

  // Game thread. Whether what the world renders from now on is heard.
  void SetAudible(bool audible);
  bool audible() const { return isAudible; }
  // Game thread: the world's rendered sound, interleaved stereo.
  void Take(const float* stereo, int frames);

  // Audio thread: writes `frames` interleaved stereo frames, silence where nothing is due;
  // returns how many came from the recording.
  int Pull(float* out, int frames);
  // The same for a host's callback that takes a plain function.
  static void PullInto(void* sound, float* out, int frames) { static_cast<ReplayTheatreSound*>(sound)->Pull(out, frames); }

  // Frames let go because the output had not taken the earlier ones (a stalled device).
  uint64_t framesDropped() const { return dropped.load(std::memory_order_relaxed); }

 private:
  void Push(float left, float right);
  void Publish();

  // the ring, between the two threads
  std::vector<float> ring;
  std::atomic<uint64_t> written{0}, read{0};
  std::atomic<uint64_t> endAt{0};  // where the last fade out ends: the output plays up to it
  std::atomic<uint64_t> dropped{0};
  uint64_t pending = 0;            // written by the game thread, not yet published

  // the game thread's: the newest frames, held back for a fade out should the sound stop
  std::array<float, 2 * kFadeFrames> tail{};
  int tailStart = 0, tailCount = 0;
  int fadedIn = kFadeFrames;
  bool isAudible = false;

  // the audio thread's
  bool started = false;
};

}  // namespace hosts
