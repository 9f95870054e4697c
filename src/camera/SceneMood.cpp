/*
 * Adds up the seconds spent playing and turns them into a shift, by which LookFor rotates the list
 * of looks.
 */
#include "camera/SceneMood.h"

#include <cmath>

#include "game/GameManager.h"
#include "game/State.h"

namespace {

bool Playing() { return GameManager::HasInstance() && GameManager::Instance().Stategame() == State::playing; }

}  // namespace

int SceneMood::Shift() const {
  if (!Playing() || period <= 0) return 0;
  // With period 32 and lead 12, the first change comes at 20 seconds played: (20 + 12) / 32 = 1.
  return static_cast<int>(std::floor((played + lead) / period));
}

const SceneMood::Look* SceneMood::LookFor(int type) const {
  // An empty list also ends here, so n below is never zero.
  if (type < 1 || type > static_cast<int>(looks.size())) return nullptr;
  const int n = static_cast<int>(looks.size());
  // With 3 looks and a shift of 1, type 3 gives (3 - 1 + 1) % 3 = 0, the first look.
  return &looks[static_cast<size_t>((type - 1 + Shift()) % n)];
}

void SceneMood::Update() {
  if (!GameManager::HasInstance()) return;
  const GameManager& game = GameManager::Instance();
  if (game.Stategame() == State::playing) played += static_cast<float>(world().clock().deltaTime());
  // a new run: no distance yet, and not yet playing
  else if (game.Distance() == 0) played = 0;
}
