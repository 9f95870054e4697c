#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The runner's best on the track: the lit gate the track shows at the stored best distance,
// its label and the NEW BEST pop on the HUD.
void AddBestMarker(engine::GameObject& hud);

}  // namespace content
