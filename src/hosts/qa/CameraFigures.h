#pragma once
#include "engine/camera/ViewGeometry.h"

namespace engine {
class World;
}

namespace hosts {

// What the shown camera makes of the scene this frame: `clearance`, the distance from the
// camera to the nearest solid piece (not the runner), and `runnerVisible`, the share of the
// runner's head, chest, hips and feet that lie inside the view and are hidden by no opaque
// piece. It keeps its buffers, so measuring every frame allocates nothing once they have grown.
class CameraFigures {
 public:
  struct Figures {
    bool measured = false;  // a camera stands in the scene
    float clearance = 0;
    bool runnerPresent = false;
    float runnerVisible = 0;
  };

  Figures Measure(engine::World& world);

 private:
  engine::ViewGeometry geometry;
};

}  // namespace hosts
