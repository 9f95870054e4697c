#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace bot {

enum class Swipe : uint8_t { Up, Left, Right };

// The bot's finger. A swipe is a touch that begins in the middle of the screen, where no control
// stands, and lifts a tenth of the screen's width away in the next frame: the game reads it in
// that second frame, as it reads a quick flick. Swipes wait their turn, each at its own time.
class BotHands {
 public:
  static constexpr int kFinger = 200;  // clear of the ids hosts give real fingers

  // Queues a swipe for the first frame at or after `at` (seconds of the bot's clock).
  void Queue(Swipe swipe, double at);
  // Moves the finger for this frame; call once before each frame.
  void Act(engine::Input& input, double now);
  // Lets go of everything queued (the run ended); a touch in flight is still lifted.
  void Clear() { count = 0; }

  bool Busy() const { return count > 0 || down; }
  bool Queued(Swipe swipe) const;
  int QueuedCount() const { return count + (down ? 1 : 0); }

 private:
  struct Pending {
    Swipe swipe;
    double at;
  };
  std::array<Pending, 8> queue{};
  int count = 0;
  bool down = false;
  Swipe current = Swipe::Up;
  engine::Vec2 start{0};
};

}  // namespace bot
