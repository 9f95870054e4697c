#include "engine/storage/StoredSettings.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// The game's own keys and the kind each holds. A file that holds one of them as another kind
// was not written by the game: read it as it is and the value would become another (an
// integer volume of 1 read as a float would be 0), so the file is refused like any other
// value its kind cannot hold.
enum class Kind { Int, Float, String };
constexpr struct {
  const char* key;
  Kind kind;
} kGameKeys[] = {{"score", Kind::Int},         {"diamont", Kind::Int},      {"hammer", Kind::Int},
                 {"book", Kind::Int},          {"cup", Kind::Int},          {"distance", Kind::Int},
                 {"avatar", Kind::Int},        {"currentAvatar", Kind::Int}, {"tutor", Kind::Int},
                 {"Mute", Kind::Int},          {"rate", Kind::Int},         {"Music Volume", Kind::Float},
                 {"SFX Volume", Kind::Float},  {"Haptics", Kind::Int},      {"Reduced Motion", Kind::Int},
                 {"Left Handed", Kind::Int},   {"Color Safe", Kind::Int},   {"Show FPS", Kind::Int},
                 {"language", Kind::String}};

const char* KindName(Kind kind) {
  return kind == Kind::Int ? "an integer" : kind == Kind::Float ? "a float" : "a string";
}

// "" when key may hold a value of this kind, else what it holds
std::string WrongKind(std::string_view key, Kind kind) {
  for (const auto& k : kGameKeys)
    if (key == k.key && kind != k.kind) return std::string(key) + " holds " + KindName(k.kind) + ", not " + KindName(kind);
  return {};
}

Kind KindOf(const StoredSettings::Value& value) {
  return std::holds_alternative<int>(value) ? Kind::Int : std::holds_alternative<float>(value) ? Kind::Float : Kind::String;
}

}  // namespace

StoredSettings::StoredSettings(std::string path, Log& log) : filePath(std::move(path)), log(log) { Load(); }

// True for a value of any kind, so a getter of another kind can still return its fallback for this
// key.
bool StoredSettings::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

int StoredSettings::GetInt(std::string_view key, int fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // No conversion between kinds: asking for an integer where the float 2.0 is stored gives the
  // fallback. The other getters do likewise.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values.find(key);
  if (it == values.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN: such a value would be written as null and the whole store
  // refused at the next launch
  if (!std::isfinite(value)) {
    log.Error("Stored settings: " + std::string(key) + " not set, " + std::to_string(value) + " is not a finite number");
    return;
  }
  Set(key, value);
}
void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void StoredSettings::Set(std::string_view key, Value value) {
  // the next launch would refuse the whole file for it
  if (const std::string wrong = WrongKind(key, KindOf(value)); !wrong.empty()) {
    log.Error("Stored settings: " + std::string(key) + " not set, " + wrong);
    return;
  }
  auto it = values.find(key);
  if (it != values.end()) {
    if (it->second == value) return;  // nothing to write
    it->second = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
  Save();
}

void StoredSettings::DeleteKey(std::string_view key) {
  auto it = values.find(key);
  // Deleting an absent key leaves the file alone.
  if (it == values.end()) return;
  values.erase(it);
  Save();
}

void StoredSettings::DeleteAll() {
  values.clear();
  Save();
}

std::string StoredSettings::Serialize(const std::map<std::string, Value, std::less<>>& values) {
  // One section per kind, because a bare JSON number would not tell an integer from a float. All
  // three are written even when empty, since Parse refuses a file that lacks one.
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : values) {
    // A float is widened to double, so 0.1f appears as 0.10000000149011612 and narrows back to the
    // very same float.
    if (auto* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (auto* f = std::get_if<float>(&value)) floats[key] = *f;
    else strings[key] = std::get<std::string>(value);
  }
  Json root = {{"format", "brimvault-settings"}, {"version", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
  return root.dump(2) + "\n";
}

bool StoredSettings::Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string* why) {
  auto refuse = [&](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  std::string notOurs;
  const std::optional<Json> parsed = StoredJson::ParseFile(text, "brimvault-settings", 1, "a settings file", &notOurs);
  if (!parsed) return refuse(notOurs);
  const Json& root = *parsed;
  std::map<std::string, Value, std::less<>> values;
  auto section = [&](const char* name) -> const Json* {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    return it->is_object() ? &*it : nullptr;
  };
  const Json* ints = section("ints");
  const Json* floats = section("floats");
  const Json* strings = section("strings");
  if (!ints || !floats || !strings) return refuse("\"ints\", \"floats\" or \"strings\" is missing");
  auto add = [&](const std::string& key, Value value) {
    if (std::string wrong = WrongKind(key, KindOf(value)); !wrong.empty()) return refuse(std::move(wrong));
    // one key in two sections: which would it be?
    if (!values.emplace(key, std::move(value)).second) return refuse(key + " is kept twice");
    return true;
  };
  for (auto& [k, v] : ints->items()) {
    // a huge number must not wrap into another: 18446744073709551615 is not -1
    const std::optional<int64_t> i = StoredJson::Whole(v, INT32_MIN, INT32_MAX);
    if (!i) return refuse("ints." + k + " is not a whole number of 32 bits: " + StoredJson::Describe(v));
    if (!add(k, static_cast<int>(*i))) return false;
  }
  for (auto& [k, v] : floats->items()) {
    const double d = v.is_number() ? v.get<double>() : NAN;
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return refuse("floats." + k + " is not a float: " + StoredJson::Describe(v));
    if (!add(k, static_cast<float>(d))) return false;
  }
  for (auto& [k, v] : strings->items()) {
    if (!v.is_string()) return refuse("strings." + k + " is not a string: " + StoredJson::Describe(v));
    if (!add(k, v.get<std::string>())) return false;
  }
  out = std::move(values);
  return true;
}

void StoredSettings::ReleaseWrites() {
  if (holds == 0 || --holds > 0) return;
  if (!unsaved) return;
  unsaved = false;
  Save();
}

void StoredSettings::Save() {
  if (filePath.empty()) return;
  if (holds > 0) {
    unsaved = true;
    return;
  }
  if (writesBlocked) {
    log.Error("Stored settings not saved: the unreadable file at " + filePath + " is kept as it is");
    return;
  }
  const std::string text = Serialize(values);
  // never write what the next launch would refuse and keep aside
  std::map<std::string, Value, std::less<>> check;
  std::string why;
  if (!Parse(text, check, &why) || check != values) {
    log.Error("Stored settings not saved: the file would not read back (" + (why.empty() ? "a value changes" : why) + ")");
    return;
  }
  std::string error;
  if (!AtomicFile::Write(filePath, text, &error)) log.Error("Stored settings not saved: " + error);
}

void StoredSettings::Load() {
  if (filePath.empty()) return;
  // a write cut short by a crash or a kill left its temporary file; the store itself is whole
  AtomicFile::RemoveLeftoverTemp(filePath);
  // A first launch has no file yet, which is no error: the store just starts empty.
  if (!AtomicFile::Exists(filePath)) return;
  std::string why;
  const auto text = AtomicFile::Read(filePath, kMaxFileBytes, &why);
  // Both steps report through the same why, so the log below can name the cause whether reading or
  // parsing failed.
  if (text && Parse(*text, values, &why)) return;
  const std::string aside = AtomicFile::KeepAside(filePath);
  // An empty name means that the move failed and the unreadable file is still at filePath, where a
  // Save would overwrite it.
  writesBlocked = aside.empty();
  log.Error("Stored settings unreadable, kept aside as " + (aside.empty() ? std::string("(could not move)") : aside) +
            "; starting from empty settings (" + why + ")");
  values.clear();
}

}  // namespace engine
