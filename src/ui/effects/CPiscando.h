#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A blink: each frame the text's opacity is the ping-ponging curve's value over game time.
class CPiscando : public engine::Component {
 public:
  engine::AnimationCurve colorAlphaCurve;
  engine::Ref<engine::Text> myText;
  engine::Vec4 initialColor{1};

  void Awake() override;
  void Update() override;
};
