/*
 * Awake keeps the text's own colour and Update writes it back with a new opacity, so colour
 * changes made elsewhere last until the next frame.
 */
#include "ui/effects/CPiscando.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

void CPiscando::Awake() {
  if (engine::Text* t = myText.Get()) initialColor = t->color;
  colorAlphaCurve.postWrapMode = engine::WrapMode::PingPong;
}

void CPiscando::Update() {
  const float a = colorAlphaCurve.Evaluate(static_cast<float>(world().clock().time()));
  if (engine::Text* t = myText.Get()) t->color = {initialColor.r, initialColor.g, initialColor.b, a};
}
