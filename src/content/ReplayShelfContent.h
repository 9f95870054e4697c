#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The menu's REPLAYS control beside the play button, and the shelf it opens (pl_replays,
// a panel of the canvas): the kept recordings, and in the browser a file to open or save.
void BuildReplayShelf(engine::GameObject& panel, engine::GameObject& menuBottom);

}  // namespace content
