/*
 * Keeps typed settings in a map and mirrors them to a JSON file. The constructor loads the file;
 * after that reads are served from the map, and a change goes through Save, which serializes the
 * whole map, parses the text back as a test and only then replaces the file. Load and Save share
 * Parse, so both hold to the same rules. A file that can be neither read nor moved aside sets
 * writesBlocked, after which changes live in memory only.
 */
#include "engine/storage/StoredSettings.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

using Json = nlohmann::json;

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
  auto it = values.find(key);
  if (it != values.end()) {
    // Variants are equal only if their kinds match too, so storing the integer 1 over the float
    // 1.0 is a change and is written.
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
  // With exceptions turned off, malformed text comes back as a discarded value.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return refuse("not JSON");
  if (root.value("format", "") != "brimvault-settings") return refuse("not a settings file");
  // Filled apart from out, so a refusal halfway leaves the caller's map as it was.
  std::map<std::string, Value, std::less<>> parsed;
  // A section that is present but not an object counts as missing.
  auto section = [&](const char* name) -> const Json* {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    return it->is_object() ? &*it : nullptr;
  };
  const Json* ints = section("ints");
  const Json* floats = section("floats");
  const Json* strings = section("strings");
  if (!ints || !floats || !strings) return refuse("\"ints\", \"floats\" or \"strings\" is missing");
  // The library holds non-negative whole numbers as unsigned and negative ones as signed, so each
  // is compared in its own type. 2147483648 is refused, -2147483648 is taken, and 3.0 is refused
  // because it is held as a fraction.
  for (auto& [k, v] : ints->items()) {
    // a huge number must not wrap into another: 18446744073709551615 is not -1
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                      : v.is_number_integer()
                          ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX
                          : false;
    if (!fits) return refuse("ints." + k + " is not a whole number of 32 bits: " + v.dump());
    parsed[k] = static_cast<int>(v.get<int64_t>());
  }
  for (auto& [k, v] : floats->items()) {
    // NAN stands in for anything that is not a number, so one test refuses it along with values
    // such as 1e39 that a float cannot hold. A whole number such as 2 is taken as 2.0.
    const double d = v.is_number() ? v.get<double>() : NAN;
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return refuse("floats." + k + " is not a float: " + v.dump());
    parsed[k] = static_cast<float>(d);
  }
  for (auto& [k, v] : strings->items()) {
    if (!v.is_string()) return refuse("strings." + k + " is not a string");
    parsed[k] = v.get<std::string>();
  }
  out = std::move(parsed);
  return true;
}

// Failures are logged, not returned: the new value stays in the map and the next change tries the
// whole store again.
void StoredSettings::Save() {
  if (filePath.empty()) return;
  if (writesBlocked) {
    log.Error("Stored settings not saved: the unreadable file at " + filePath + " is kept as it is");
    return;
  }
  const std::string text = Serialize(values);
  // never write what the next launch would refuse and keep aside
  std::map<std::string, Value, std::less<>> check;
  std::string why;
  // The comparison covers keys, kinds and values, so it also catches text that parses but differs.
  // In that case why is empty and the log says that a value changes.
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
