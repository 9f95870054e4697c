#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "hosts/headless/ScriptCalls.h"

namespace hosts {

// How a script call's argument becomes a value of the operation's type. Each kind says what it
// must be (for the error text) and converts argument i, or throws a CallError of the form
// "argument 2 must be a number". A value the type cannot hold is refused, never wrapped or
// rounded into another. A subsystem with a type of its own adds a specialisation beside its calls.
template <class T>
struct ScriptArg;

template <>
struct ScriptArg<int32_t> {
  static constexpr const char* what = "a whole number";
  static int32_t From(const nlohmann::json& args, std::size_t i);
};

template <>
struct ScriptArg<float> {
  static constexpr const char* what = "a number";
  static float From(const nlohmann::json& args, std::size_t i);
};

template <>
struct ScriptArg<bool> {
  static constexpr const char* what = "true or false";
  static bool From(const nlohmann::json& args, std::size_t i);
};

template <>
struct ScriptArg<std::string> {
  static constexpr const char* what = "a string";
  static std::string From(const nlohmann::json& args, std::size_t i);
};

// The shared wording of the errors.
CallError ArgumentError(std::size_t i, const std::string& mustBe);
// Refuses a call whose number of arguments is not the operation's; `what` names each one.
void CheckArgumentCount(const nlohmann::json& args, std::initializer_list<const char*> what);

}  // namespace hosts
