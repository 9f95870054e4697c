/*
 * Records a module's object tree as a flat list of poses and shown flags, and later writes that
 * list back. Capture replaces an earlier record, and Restore can run any number of times from the
 * same one.
 */
#include "track/FreshState.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void FreshState::Capture(engine::GameObject& root) {
  pieces.clear();
  animators.clear();
  Add(root);
}

void FreshState::Add(engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  pieces.push_back({object, t.localPosition(), t.localRotation(), t.localScale(), object.activeSelf()});
  // An animator without states is left out, because Restore takes the first state of each one it
  // kept.
  if (auto* anim = object.GetComponent<engine::Animator>(); anim && !anim->controller().states.empty())
    animators.emplace_back(anim);
  // Parents are listed before their children, so Restore also works from the root down.
  for (size_t i = 0; i < object.childCount(); ++i) Add(object.GetChild(i));
}

void FreshState::Restore() const {
  for (const Piece& piece : pieces) {
    engine::GameObject* object = piece.object.Get();
    if (!object) continue;
    engine::Transform& t = object->transform();
    t.SetLocalPosition(piece.position);
    t.SetLocalRotation(piece.rotation);
    t.SetLocalScale(piece.scale);
    if (object->activeSelf() != piece.active) object->SetActive(piece.active);
  }
  // doors, levers and enemies start over from their first state
  for (const engine::Ref<engine::Animator>& ref : animators)
    if (engine::Animator* anim = ref.Get()) anim->Play(anim->controller().states.front().name);
}
