#pragma once
#include "engine/core/Ref.h"
#include "hosts/headless/FrameHook.h"

class ReplayShelf;

namespace hosts {

// The menu's replay shelf in a headless run: it lists the data folder's kept recordings as the
// player hosts do, so a script sees and pictures the shelf filled. Watching one is the player
// hosts' (a headless run plays one recording, given by --replay).
class ShelfHook : public FrameHook {
 public:
  void AfterFrame(engine::World& world) override;

 private:
  engine::Ref<ReplayShelf> shelf;
};

}  // namespace hosts
