/*
 * Stores a path as samples at a fixed time step and gives back a position for any moment between
 * them. At turns a time into a sample index plus a fraction and blends the two neighbours. Load
 * and Save move the path between the data folder and memory, with Parse checking each value on the
 * way in and Serialize rounding it on the way out. The time of a sample is not stored: it follows
 * from its index, so the order of the list matters.
 */
#include "progress/GhostPath.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/CalendarDate.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"

using engine::AtomicFile;
using engine::StoredJson;

namespace {

constexpr const char* kGhostFormat = "brimvault-daily-ghost";
// the track never lies further out than this: a sample past it is no runner's
constexpr double kFarthest = 1e7;

float Lerp(float a, float b, float k) { return a + (b - a) * k; }

// yaw the short way round
float LerpDegrees(float a, float b, float k) {
  // From 350 to 10 the plain difference is -340, which becomes +20, so halfway gives 360 rather
  // than 180. The result is not brought back into 0 to 360.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * k;
}

// to a hundredth: a centimetre and a hundredth of a degree, which is what the ghost shows
double Hundredths(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

}  // namespace

bool GhostPath::At(float t, Sample& out) const {
  if (samples.empty() || t < 0) return false;
  // With a step of 0.1, a time of 0.25 gives 2.5: index 2 and a fraction of 0.5, halfway between
  // samples 2 and 3.
  const float at = t / kStep;
  const size_t i = static_cast<size_t>(at);
  if (i + 1 >= samples.size()) {
    // The last sample has no neighbour to blend with, so it is returned as it is. The small
    // tolerance allows for the float division landing slightly past the whole number; anything
    // later is past the end.
    if (i + 1 == samples.size() && at - static_cast<float>(i) < 1e-4f) {
      out = samples.back();
      return true;
    }
    return false;
  }
  const float k = at - static_cast<float>(i);
  const Sample& a = samples[i];
  const Sample& b = samples[i + 1];
  out = {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k), LerpDegrees(a.yaw, b.yaw, k),
         Lerp(a.distance, b.distance, k)};
  return true;
}

bool GhostPath::Parse(std::string_view text, GhostPath& out, std::string* why) {
  const auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  std::string unread;
  const std::optional<nlohmann::json> root = StoredJson::ParseFile(text, kGhostFormat, 1, "a daily ghost", &unread);
  if (!root) return refuse(unread);
  const std::optional<std::string> date = StoredJson::String(*root, "date");
  if (!date || !engine::CalendarDate::Parse(*date)) return refuse("its date is not YYYY-MM-DD");
  const auto distance = root->find("distance");
  const std::optional<int64_t> metres =
      distance == root->end() ? std::nullopt : StoredJson::Whole(*distance, 0, INT32_MAX);
  if (!metres) return refuse("its distance is not a whole number of metres");
  const auto list = root->find("samples");
  if (list == root->end() || !list->is_array()) return refuse("it has no samples");
  // The count is checked before the reserve below, so a file cannot ask for more room than the
  // longest path needs.
  if (list->size() > kMaxSamples) return refuse("it holds more than " + std::to_string(kMaxSamples) + " samples");
  GhostPath read;
  read.date = *date;
  read.distance = static_cast<int32_t>(*metres);
  read.samples.reserve(list->size());
  for (const nlohmann::json& s : *list) {
    if (!s.is_array() || s.size() != 5) return refuse("a sample is not five numbers");
    float v[5];
    for (size_t i = 0; i < 5; ++i) {
      if (!s[i].is_number()) return refuse("a sample is not five numbers");
      const double d = s[i].get<double>();
      // The check is made on the double, before the value is narrowed to a float.
      if (!std::isfinite(d) || std::fabs(d) > kFarthest) return refuse("a sample lies out of any track's reach");
      v[i] = static_cast<float>(d);
    }
    read.samples.push_back({v[0], v[1], v[2], v[3], v[4]});
  }
  // Reached only when every sample has passed, so a refused text leaves `out` untouched.
  out = std::move(read);
  return true;
}

// Rounding means a path read back can differ from the one in memory by up to about half a
// hundredth in each value. The JSON is written without indentation, which keeps a list of
// thousands of samples small.
std::string GhostPath::Serialize() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Sample& s : samples)
    list.push_back({Hundredths(s.x), Hundredths(s.y), Hundredths(s.z), Hundredths(s.yaw), Hundredths(s.distance)});
  return nlohmann::json{{"format", kGhostFormat}, {"version", 1}, {"date", date}, {"distance", distance}, {"samples", list}}
             .dump() +
         "\n";
}

// A false result with `blocked` unset means there is no folder, no file, or a bad file that was
// moved aside. Save does not look at `blocked`, so the caller has to remember it and hold back
// from saving.
bool GhostPath::Load(const std::string& dataDir, engine::Log& log, bool& blocked) {
  blocked = false;
  if (dataDir.empty()) return false;
  const std::string path = dataDir + "/" + kFileName;
  if (!AtomicFile::Exists(path)) return false;
  std::string why;
  const std::optional<std::string> text = AtomicFile::Read(path, kMaxFileBytes, &why);
  // Parse changes this object only on success, so after a failed load it still holds whatever it
  // held before.
  if (text && Parse(*text, *this, &why)) return true;
  const std::string aside = AtomicFile::KeepAside(path);
  if (aside.empty()) {
    blocked = true;
    log.Error("daily ghost " + path + " cannot be read (" + why + ") or moved aside; it is not written this run");
  } else {
    log.Warning("daily ghost " + path + " cannot be read (" + why + "); kept as " + aside);
  }
  return false;
}

bool GhostPath::Save(const std::string& dataDir, engine::Log& log) const {
  if (dataDir.empty()) return false;
  std::string error;
  if (AtomicFile::Write(dataDir + "/" + kFileName, Serialize(), &error)) return true;
  log.Error("daily ghost not saved: " + error);
  return false;
}
