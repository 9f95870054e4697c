#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reading JSON that comes from outside the game (a stored file, a recording's lines), where a
// player or a broken disk may have put anything: nothing here throws, nothing nests deeper than
// our own files do, and a value is taken only as the kind and range it is meant to have, never
// wrapped, cut or rounded into another.
class StoredJson {
 public:
  using Json = nlohmann::json;
  // Our files nest four levels at most; a little room, and never enough to exhaust the stack.
  static constexpr int kMaxDepth = 16;

  // The text as JSON, or nothing and why: it is not JSON, or it nests deeper than maxDepth
  // (checked before anything is built, so a deep file costs neither stack nor memory).
  static std::optional<Json> Parse(std::string_view text, std::string* why = nullptr, int maxDepth = kMaxDepth);
  // Whether root is an object whose "format" is the string `format` and whose "version" is
  // the whole number `version`.
  static bool IsFormat(const Json& root, std::string_view format, int64_t version);
  // One of our stored files: the text as JSON of that format and version, or nothing and why
  // (as Parse says, or "not <what> of version <version>").
  static std::optional<Json> ParseFile(std::string_view text, std::string_view format, int64_t version,
                                       std::string_view what, std::string* why);
  // The string member `key` of an object, or nothing when it is absent or of another kind.
  static std::optional<std::string> String(const Json& object, std::string_view key);
  // A whole number from lo to hi (a JSON integer: 1.0 and 1.5 are not), or nothing.
  static std::optional<int64_t> Whole(const Json& value, int64_t lo, int64_t hi);
  static std::optional<uint64_t> Unsigned(const Json& value, uint64_t hi);
  // A short description of a value for a message: a number or a short string as it is, an
  // array or object only by its kind, so a refused value is never printed whole.
  static std::string Describe(const Json& value);
};

}  // namespace engine
