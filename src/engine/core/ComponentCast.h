#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*> of a component, answered from a small table by the component's own type:
// whether a type is a T never changes, and the game asks the same few questions every frame
// (each GetComponent tries every component of its object). A type the table has no room for
// is cast the long way. Main thread only, like the scene.
template <class T>
T* ComponentCast(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (!std::is_base_of_v<Component, Plain>) {
    return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
  } else {
    if (!c) return nullptr;
    struct Answer {
      const std::type_info* type;
      bool is;
    };
    constexpr std::size_t kSlots = 64;
    static Answer answers[kSlots];
    const std::type_info* type = &typeid(*c);
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) % kSlots) {
      Answer& a = answers[i];
      // every object of a type has its one Component within it, so the static cast finds the T
      // a dynamic cast would
      if (a.type == type) return a.is ? static_cast<T*>(c) : nullptr;
      if (!a.type) {
        T* t = dynamic_cast<T*>(c);
        a = {type, t != nullptr};
        return t;
      }
    }
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* ComponentCast(const Component* c) {
  static_assert(std::is_const_v<T>, "a const component casts to a const type");
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
