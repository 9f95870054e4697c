/*
 * Turns text into a JSON tree and takes typed values out of it, answering with an empty optional
 * instead of an exception. ParseFile runs Parse, which scans the bracket depth before it builds
 * the tree, then IsFormat, which reads the two header members through String and Whole. No state
 * is kept between calls.
 */
#include "engine/storage/StoredJson.h"

namespace engine {

std::optional<StoredJson::Json> StoredJson::Parse(std::string_view text, std::string* why, int maxDepth) {
  // the depth is counted on the text itself: the brackets outside strings
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and the brackets after it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        if (why) *why = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
      }
    } else if (c == ']' || c == '}') {
      // A stray closer can take the count below zero, but Json::parse then refuses the text at
      // that closer, so no deeper tree gets through.
      --depth;
    }
  }
  // With exceptions off, a syntax error comes back as a discarded value.
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    if (why) *why = "not JSON";
    return std::nullopt;
  }
  return parsed;
}

bool StoredJson::IsFormat(const Json& root, std::string_view format, int64_t version) {
  if (!root.is_object()) return false;
  const std::optional<std::string> name = String(root, "format");
  const auto v = root.find("version");
  return name && *name == format && v != root.end() && Whole(*v, version, version);
}

std::optional<StoredJson::Json> StoredJson::ParseFile(std::string_view text, std::string_view format, int64_t version,
                                                     std::string_view what, std::string* why) {
  std::optional<Json> root = Parse(text, why);
  if (root && !IsFormat(*root, format, version)) {
    if (why) *why = "not " + std::string(what) + " of version " + std::to_string(version);
    root.reset();
  }
  return root;
}

std::optional<std::string> StoredJson::String(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<int64_t> StoredJson::Whole(const Json& value, int64_t lo, int64_t hi) {
  // is_number_integer is true of unsigned values too, so this case must come first: read as
  // int64_t, a value above INT64_MAX would wrap to a negative one.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    // A negative hi is ruled out before the cast, which would turn -1 into 18446744073709551615
    // and let every value pass.
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
    const auto v = static_cast<int64_t>(u);
    if (v < lo) return std::nullopt;
    return v;
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<uint64_t> StoredJson::Unsigned(const Json& value, uint64_t hi) {
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    return u <= hi ? std::optional<uint64_t>(u) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < 0 || static_cast<uint64_t>(v) > hi) return std::nullopt;
    return static_cast<uint64_t>(v);
  }
  return std::nullopt;
}

std::string StoredJson::Describe(const Json& value) {
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() > 40) return "a string of " + std::to_string(s.size()) + " bytes";
  }
  // The replace handler substitutes invalid UTF-8, on which dump would throw by default.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
