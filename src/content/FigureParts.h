#pragma once
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// The joints of a figure built by BuildFigure, each a plain scene object that its pose turns:
// the hips carry the legs and the chest; the chest carries the head and the arms. Pieces of
// an avatar's look are hung on them (a helmet on the head, a sword in the right hand, a cape
// on the chest), so that they move with the part that wears or holds them.
struct Figure {
  engine::GameObject* model = nullptr;
  engine::GameObject* hips = nullptr;
  engine::GameObject* chest = nullptr;
  engine::GameObject* head = nullptr;
  engine::GameObject* shoulder[2] = {nullptr, nullptr};  // left, right
  engine::GameObject* elbow[2] = {nullptr, nullptr};
  engine::GameObject* hand[2] = {nullptr, nullptr};
  engine::GameObject* hip[2] = {nullptr, nullptr};
  engine::GameObject* knee[2] = {nullptr, nullptr};
};

// The colours and build of one figure.
struct Build {
  engine::Vec4 body, skin, limbs, feet;
  float width = 1;  // how broad the torso and limbs are: a barbarian's bulk, a skeleton's bones
  engine::Surface bodySurface = engine::Surface::Cloth;
  engine::Surface skinSurface = engine::Surface::Skin;
};

// Puts together a standing figure under `model`: a torso ("Body") and belt on the hips, a
// head with eyes on the neck, two arms ending in hands, two legs ending in feet; 1.7 tall.
Figure BuildFigure(engine::GameObject& model, const Build& build);

}  // namespace content
