#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/Singleton.h"
#include "hosts/headless/ScriptArgs.h"
#include "hosts/headless/ScriptCalls.h"

// The one shape of a script call: find the component the operation belongs to, convert the
// arguments, call, and hand back what it returns. Register a member function or a lambda:
//
//   AddCall(calls, "GameManager.addScore", &GameManager::addScore);
//   AddCall(calls, "Character.AddSpeed", [](Character& c, float speed) { c.StartRoutine(c.AddSpeed(speed)); });
//   AddCall(calls, "Enemy.PlaceAhead", [](engine::World& w, std::string name, float ahead) -> nlohmann::json {...});
//
// The first parameter says what the call runs on: a manager with a single instance is reached
// through it (as the game reaches it); any other component is the scene's first active one;
// engine::World& gets the world itself. The others are converted by ScriptArg, and a call with
// the wrong number of arguments is refused. A void operation returns null, which logs nothing.
namespace hosts {

namespace script_call {

// a lambda's parameters
template <class M>
struct OperatorSignature;
template <class R, class L, class... A>
struct OperatorSignature<R (L::*)(A...) const> {
  using Params = std::tuple<A...>;
};
template <class R, class L, class... A>
struct OperatorSignature<R (L::*)(A...)> {
  using Params = std::tuple<A...>;
};

template <class F>
struct Signature : OperatorSignature<decltype(&F::operator())> {};
// a member function runs on its class's component
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
  using Params = std::tuple<C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> {
  using Params = std::tuple<const C&, A...>;
};

template <class C>
C& Target(engine::World& world) {
  if constexpr (std::is_same_v<C, engine::World>) {
    return world;
  } else if constexpr (std::is_base_of_v<Singleton<C>, C>) {
    return C::Instance();
  } else {
    C* found = world.FindObjectOfType<C>();
    if (!found) throw CallError("the scene has no active " + engine::TypeName<C>());
    return *found;
  }
}

template <class T>
using Value = std::remove_cv_t<std::remove_reference_t<T>>;

template <class F, class On, class... A, std::size_t... I>
nlohmann::json Invoke(F& fn, engine::World& world, const nlohmann::json& args, std::tuple<On, A...>*,
                      std::index_sequence<I...>) {
  CheckArgumentCount(args, {ScriptArg<Value<A>>::what...});
  // braces convert left to right, so the first bad argument is the one named
  std::tuple<Value<A>...> values{ScriptArg<Value<A>>::From(args, I)...};
  auto& target = script_call::Target<Value<On>>(world);
  using R = decltype(std::invoke(fn, target, std::get<I>(values)...));
  if constexpr (std::is_void_v<R>) {
    std::invoke(fn, target, std::get<I>(values)...);
    return nullptr;
  } else {
    return nlohmann::json(std::invoke(fn, target, std::get<I>(values)...));
  }
}

}  // namespace script_call

template <class F>
void AddCall(ScriptCalls& calls, std::string name, F fn) {
  using Params = typename script_call::Signature<F>::Params;
  static_assert(std::tuple_size_v<Params> >= 1, "the first parameter is what the call runs on");
  calls.Add(std::move(name), [fn](engine::World& world, const nlohmann::json& args) mutable -> nlohmann::json {
    return script_call::Invoke(fn, world, args, static_cast<Params*>(nullptr),
                               std::make_index_sequence<std::tuple_size_v<Params> - 1>{});
  });
}

}  // namespace hosts
