/*
 * Links a component to its object and world. Changes of the enabled flag, routines and delayed
 * calls are passed on to the world, while the component keeps its own tables of methods and
 * routines registered by name, searched in order of registration.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(std::string_view t) const { return owner->tag == t; }

void Component::SetEnabled(bool value) {
  if (isEnabled == value) return;
  isEnabled = value;
  // Without an owner, or on an object that is inactive, being built or destroyed, the flag alone
  // changes and no moment runs.
  if (!owner || !owner->LifecycleLive() || !owner->activeInHierarchy()) return;
  if (value) world().ActivateComponent(*this);
  else world().DeactivateComponent(*this, false);
}

RoutineId Component::StartRoutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }

// Each call makes a fresh routine from the registered factory; an unknown name is logged and gives
// 0.
RoutineId Component::StartRoutine(std::string_view name) {
  for (const NamedRoutine& r : routines)
    if (r.name == name) return StartRoutine(r.make());
  world().log().Error("No routine named " + std::string(name) + " on " + owner->name);
  return 0;
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }
bool Component::IsRunning(RoutineId id) const { return world().routines().IsRunning(id); }

const Component::NamedMethod* Component::FindMethod(std::string_view name) const {
  for (const NamedMethod& m : methods)
    if (m.name == name) return &m;
  return nullptr;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  const NamedMethod* m = FindMethod(method);
  if (!m) {
    world().log().Error("No method named " + std::string(method) + " on " + owner->name);
    return;
  }
  // like a routine, a delayed call needs its object in the scene
  if (!owner->activeInHierarchy()) return;
  // The method is handed over as its index in the table, since a later registration may move the
  // entries in memory; the third one registered is 2.
  world().AddDelayedCall(*this, static_cast<size_t>(m - methods.data()), delaySeconds);
}

void Component::CancelInvoke(std::string_view method) { world().CancelDelayedCalls(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().HasDelayedCall(*this, method); }
bool Component::HasMethod(std::string_view method) const { return FindMethod(method) != nullptr; }

// Runs the method whether or not the component is enabled, and reports an unknown name by its
// result, with no log.
bool Component::CallMethod(std::string_view method) {
  const NamedMethod* m = FindMethod(method);
  if (!m) return false;
  m->call();
  return true;
}

// A name registered twice keeps both entries, but lookups find the first.
void Component::RegisterMethod(std::string name, std::function<void()> method) {
  methods.push_back({std::move(name), std::move(method)});
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  routines.push_back({std::move(name), std::move(factory)});
}

}  // namespace engine
