#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the scene's fog layer: the colour of the object's mesh is the frame's fog and
// background colour (the first such layer counts). The layer itself is never drawn, masked or
// seen by the camera's view of the scene.
class Fog : public Component {};

}  // namespace engine
