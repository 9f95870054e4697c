/*
 * Converts the JSON arguments of a script call to C++ values, or throws a CallError that says what
 * was wrong. The count is checked before any From runs, and each From relies on that: it indexes
 * args[i] without a bounds check.
 */
#include "hosts/headless/ScriptArgs.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace hosts {

using Json = nlohmann::json;

// The index counts from 0 and the message from 1: i = 1 reads "argument 2".
CallError ArgumentError(std::size_t i, const std::string& mustBe) {
  return CallError("argument " + std::to_string(i + 1) + " must be " + mustBe);
}

// Anything but an array counts as 0 given. One argument for an operation that takes a string and a
// number reads "takes 2 arguments (a string, a number), not 1".
void CheckArgumentCount(const Json& args, std::initializer_list<const char*> what) {
  const std::size_t given = args.is_array() ? args.size() : 0;
  if (given == what.size()) return;
  std::string message;
  if (what.size() == 0) {
    message = "takes no arguments";
  } else {
    message = "takes " + std::to_string(what.size()) + (what.size() == 1 ? " argument (" : " arguments (");
    bool first = true;
    for (const char* w : what) {
      message += (first ? "" : ", ") + std::string(w);
      first = false;
    }
    message += ")";
  }
  throw CallError(message + ", not " + std::to_string(given));
}

int32_t ScriptArg<int32_t>::From(const Json& args, std::size_t i) {
  const Json& v = args[i];
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // Unsigned values go first because is_number_integer() accepts them too: 18446744073709551615
  // read as int64_t would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) throw ArgumentError(i, range);
    return static_cast<int32_t>(v.get<uint64_t>());
  }
  // A number written with a fraction is refused even when whole, such as 3.0.
  if (!v.is_number_integer()) throw ArgumentError(i, range);
  const int64_t n = v.get<int64_t>();
  if (n < lo || n > hi) throw ArgumentError(i, range);
  return static_cast<int32_t>(n);
}

float ScriptArg<float>::From(const Json& args, std::size_t i) {
  const Json& v = args[i];
  if (!v.is_number()) throw ArgumentError(i, "a number");
  const double d = v.get<double>();
  // Tested as a double, before the cast: 1e39 is finite but beyond FLT_MAX.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) throw ArgumentError(i, "a number a float can hold");
  return static_cast<float>(d);
}

bool ScriptArg<bool>::From(const Json& args, std::size_t i) {
  if (!args[i].is_boolean()) throw ArgumentError(i, "true or false");
  return args[i].get<bool>();
}

std::string ScriptArg<std::string>::From(const Json& args, std::size_t i) {
  if (!args[i].is_string()) throw ArgumentError(i, "a string");
  return args[i].get<std::string>();
}

}  // namespace hosts
