/*
 * Keeps a small JSON summary beside each recording and builds the shelf's rows from the two. The
 * folder is the only state: nothing is remembered between calls, so each listing scans it anew.
 * Writing and reading share one distance limit, and a summary is taken whole or refused.
 */
#include "hosts/common/ReplayLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"
#include "game/TypeCharacter.h"

namespace hosts {

namespace fs = std::filesystem;

namespace {

// Added after the full name, as in "x.replay.summary", so that List can find summaries by their
// last extension and drop it to get the recording's path.
constexpr const char* kSummaryEnd = ".summary";

std::string SummaryPath(const std::string& recordingPath) { return recordingPath + kSummaryEnd; }

bool KnownAvatar(const std::string& name) {
  // Tries the bits 1 to 256, one for each avatar kind; a kind with a higher bit needs this bound
  // raised, or its summaries are refused.
  for (int32_t bit = 1; bit <= 256; bit <<= 1)
    if (name == TypeCharacterName(static_cast<TypeCharacter>(bit))) return true;
  return false;
}

}  // namespace

std::string ReplayLibrary::DateOf(const std::string& name) {
  // YYYYMMDD-HHMMSS-mmm.replay
  if (name.size() < 15 || name[8] != '-' ||
      !std::all_of(name.begin(), name.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }) ||
      !std::all_of(name.begin() + 9, name.begin() + 15, [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  // The digits were checked above, so the conversion cannot throw. A month of 13 gives "", and
  // List then shows the file's stem instead.
  const int month = std::stoi(name.substr(4, 2));
  const int day = std::stoi(name.substr(6, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return {};
  return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " + name.substr(9, 2) + ":" +
         name.substr(11, 2);
}

bool ReplayLibrary::WriteSummary(const std::string& recordingPath, int32_t distance, const std::string& avatar) {
  // Clamped to the range ReadSummary accepts: a distance of 12000000 is stored as 10000000 rather
  // than refused later.
  const nlohmann::json summary = {{"distance", std::clamp(distance, 0, kMaxDistance)}, {"avatar", avatar}};
  return engine::AtomicFile::Write(SummaryPath(recordingPath), summary.dump() + "\n");
}

bool ReplayLibrary::ReadSummary(const std::string& recordingPath, int32_t& distance, std::string& avatar) {
  const std::string path = SummaryPath(recordingPath);
  if (!engine::AtomicFile::Exists(path)) return false;
  const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxSummaryBytes);
  std::optional<nlohmann::json> j = text ? engine::StoredJson::Parse(*text) : std::nullopt;
  const std::optional<int64_t> d =
      j && j->is_object() && j->contains("distance") ? engine::StoredJson::Whole((*j)["distance"], 0, kMaxDistance)
                                                     : std::nullopt;
  const std::optional<std::string> a = j && j->is_object() ? engine::StoredJson::String(*j, "avatar") : std::nullopt;
  // Every failure ends here, from unreadable text to an unknown avatar, before either output is
  // touched.
  if (!d || !a || !KnownAvatar(*a)) {
    // not what the game writes: kept aside, never read as a distance it did not run
    engine::AtomicFile::KeepAside(path);
    return false;
  }
  distance = static_cast<int32_t>(*d);
  avatar = *a;
  return true;
}

std::vector<ReplayShelf::Entry> ReplayLibrary::List(const std::string& dataDir) {
  std::vector<ReplayShelf::Entry> out;
  if (dataDir.empty()) return out;
  std::error_code ec;
  const fs::path folder = fs::path(dataDir) / "replays";
  std::vector<fs::path> recordings, summaries;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path& p = entry.path();
    if (p.extension() == ".replay") recordings.push_back(p);
    else if (p.extension() == kSummaryEnd) summaries.push_back(p);
  }
  // a summary whose recording was removed to make room goes with it
  for (const fs::path& s : summaries) {
    fs::path recording = s;
    recording.replace_extension();
    if (std::find(recordings.begin(), recordings.end(), recording) == recordings.end()) fs::remove(s, ec);
  }
  // Sorting through reverse iterators leaves the greatest name, the newest recording, first.
  std::sort(recordings.rbegin(), recordings.rend());  // the names sort by time
  for (const fs::path& r : recordings) {
    ReplayShelf::Entry e;
    e.path = r.string();
    e.date = DateOf(r.filename().string());
    if (e.date.empty()) e.date = r.stem().string();
    // The result is ignored on purpose: without a usable summary the row stays listed with the
    // entry's default distance and avatar.
    ReadSummary(e.path, e.distance, e.avatar);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace hosts
