/*
 * Answers the replay shelf's requests after each frame: a list request gets the data folder's
 * recordings, and other requests are only logged. The shelf is looked up until one is found.
 */
#include "hosts/headless/ShelfHook.h"

#include <string>

#include "engine/core/World.h"
#include "hosts/common/ReplayLibrary.h"
#include "ui/ReplayShelf.h"

namespace hosts {

void ShelfHook::AfterFrame(engine::World& world) {
  if (!shelf) shelf = ReplayShelf::Of(world);
  ReplayShelf* s = shelf.Get();
  if (!s) return;
  std::string path;
  const ReplayShelf::Request r = s->TakeRequest(path);
  if (r == ReplayShelf::Request::List) s->SetEntries(ReplayLibrary::List(world.dataDir()));
  else if (r != ReplayShelf::Request::None) world.log().Info("replays: the theatre is the window's and the page's");
}

}  // namespace hosts
