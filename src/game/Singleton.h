#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

// The single-instance base of the game's managers: each manager class gets its own recorded
// instance, found or made on first use, and a second copy that wakes up removes itself.
template <class T>
class Singleton : public engine::Component {
 public:
  // The only way other components reach a manager. Never fails: with none in the scene it
  // makes an empty object named after the class and puts a bare manager on it.
  static T& Instance() {
    engine::World& world = engine::World::Current();
    if (T* recorded = Recorded(world)) return *recorded;
    if (T* found = world.FindObjectOfType<T>()) {
      m_instance = found;
      return *found;
    }
    engine::GameObject& holder = world.CreateObject(engine::TypeName<T>());
    T& made = holder.AddComponent<T>();
    m_instance = &made;
    return made;
  }
  // Whether an instance is recorded and alive, without looking one up.
  static bool HasInstance() {
    engine::World* world = engine::World::CurrentOrNull();
    return world && Recorded(*world);
  }

  // The base creation step; managers that seed their own data replace it.
  void Awake() override {
    T* recorded = Recorded(world());
    if (recorded && recorded != static_cast<T*>(this)) {
      world().Destroy(gameObject());
      return;
    }
    m_instance = static_cast<T*>(this);
    gameObject().DontDestroyOnLoad();
  }

 protected:
  static inline engine::Ref<T> m_instance;

 private:
  // The recorded instance, if it is alive and belongs to this world: a manager of another
  // world still standing (a test's second game) is not this scene's.
  static T* Recorded(engine::World& world) {
    T* recorded = m_instance.Get();
    return recorded && &recorded->world() == &world ? recorded : nullptr;
  }
};
