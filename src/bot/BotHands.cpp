/*
 * Turns queued swipes into finger touches, each spread over two calls: Queue sorts swipes by due
 * time, and Act puts the finger down on one call and lifts it on the next.
 */
#include "bot/BotHands.h"

#include "engine/core/Input.h"

namespace bot {

void BotHands::Queue(Swipe swipe, double at) {
  // A full queue drops the new swipe.
  if (count == static_cast<int>(queue.size())) return;
  // kept in time order, so a late swipe never holds back one due before it
  int i = count++;
  // Only strictly later entries move back, so swipes due at the same time keep their arrival
  // order.
  while (i > 0 && queue[static_cast<size_t>(i - 1)].at > at) {
    queue[static_cast<size_t>(i)] = queue[static_cast<size_t>(i - 1)];
    --i;
  }
  queue[static_cast<size_t>(i)] = {swipe, at};
}

bool BotHands::Queued(Swipe swipe) const {
  if (down && current == swipe) return true;
  for (int i = 0; i < count; ++i)
    if (queue[static_cast<size_t>(i)].swipe == swipe) return true;
  return false;
}

void BotHands::Act(engine::Input& input, double now) {
  if (down) {
    const float reach = static_cast<float>(input.screenWidth) * 0.1f;
    engine::Vec2 to = start;
    if (current == Swipe::Up) to.y += reach;
    else to.x += current == Swipe::Left ? -reach : reach;
    input.FingerUp(kFinger, to);
    down = false;
    // The next swipe waits for a later call, so one touch ends before another begins.
    return;
  }
  if (count == 0 || queue[0].at > now + 1e-9) return;
  current = queue[0].swipe;
  for (int i = 1; i < count; ++i) queue[static_cast<size_t>(i - 1)] = queue[static_cast<size_t>(i)];
  --count;
  start = {static_cast<float>(input.screenWidth) * 0.5f, static_cast<float>(input.screenHeight) * 0.5f};
  input.FingerDown(kFinger, start);
  down = true;
}

}  // namespace bot
