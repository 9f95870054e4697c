#include "bot/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/services/GamesProfile.h"
#include "engine/services/LocalReviewService.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredSettings.h"
#include "progress/DailyBest.h"
#include "progress/GhostPath.h"
#include "progress/MissionsFile.h"

namespace bot {

namespace fs = std::filesystem;

bool ReplayRecorder::Start(engine::World& world, uint64_t seed, const std::string& path, std::string& error) {
  Replay header;
  header.seed = seed;
  header.width = world.input().screenWidth;
  header.height = world.input().screenHeight;
  header.language = world.systemLanguage();
  header.date = world.date();
  if (!world.settings().All().empty()) header.settings = engine::StoredSettings::Serialize(world.settings().All());
  if (!world.dataDir().empty()) {
    // each file as the game will read it, within the game's own cap: one the game refuses is
    // named as refused, never copied (a 300 MB file is not read at all)
    const auto stored = [&](const char* name, std::size_t cap, const auto& readable, std::string& out) {
      const std::string file = world.dataDir() + "/" + name;
      if (!engine::AtomicFile::Exists(file)) return;
      std::optional<std::string> bytes = engine::AtomicFile::Read(file, cap);
      if (bytes && readable(*bytes)) out = std::move(*bytes);
      else header.refused.emplace_back(name);
    };
    stored(kMissionsFile, MissionsFile::kMaxFileBytes,
           [](const std::string& b) {
             return MissionsFile::Read({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}).missions.has_value();
           },
           header.missions);
    const auto carry = [&](const char* name, std::size_t cap, const auto& readable) {
      std::string bytes;
      stored(name, cap, readable, bytes);
      if (!bytes.empty()) header.files.emplace_back(name, std::move(bytes));
    };
    carry("games-profile.json", engine::GamesProfile::kMaxFileBytes, [](const std::string& b) {
      engine::GamesProfile p;
      return engine::GamesProfile::Parse(b, p);
    });
    carry("review.json", engine::LocalReviewService::kMaxFileBytes, [](const std::string& b) {
      int answer = 0;
      return engine::LocalReviewService::ParseAnswer(b, answer);
    });
    carry(DailyBest::kFileName, DailyBest::kMaxFileBytes, [](const std::string& b) {
      std::vector<DailyBest::Day> days;
      return DailyBest::Parse(b, days);
    });
    carry(GhostPath::kFileName, GhostPath::kMaxFileBytes, [](const std::string& b) {
      GhostPath ghost;
      return GhostPath::Parse(b, ghost);
    });
  }
  frame = 0;
  lastDt = -1;
  sinceCheckpoint = 0;
  width = header.width;
  height = header.height;
  safe = {};
  return writer.Open(path, header, error);
}

void ReplayRecorder::Capture(const engine::Input& input, double dt) {
  if (!writer.open()) return;
  // a checkpoint every few seconds of play, however few lines they made: a session killed
  // without notice keeps all but its last seconds
  if (sinceCheckpoint >= kCheckpointSeconds - 1e-9) {
    writer.Flush(frame);
    sinceCheckpoint = 0;
  }
  sinceCheckpoint += dt;
  if (dt != lastDt) {
    writer.Time(frame, dt);
    lastDt = dt;
  }
  if (input.screenWidth != width || input.screenHeight != height || !(input.safeInsets == safe)) {
    width = input.screenWidth;
    height = input.screenHeight;
    safe = input.safeInsets;
    writer.Screen(frame, width, height, safe);
  }
  // every finger, those on a control too: the controls claim theirs anew when played back
  for (int i = 0; i < input.allTouchCount(); ++i) {
    const engine::Touch& t = input.GetAnyTouch(i);
    // a finger held still is aged to stationary by the frame itself; only changes are news
    if (t.phase != engine::TouchPhase::Stationary) writer.Touch(frame, t);
  }
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (input.GetKeyDown(static_cast<engine::Key>(k))) writer.Key(frame, static_cast<engine::Key>(k));
  ++frame;
}

void ReplayRecorder::Press(std::string_view control) {
  if (writer.open()) writer.Press(frame, control);
}

void ReplayRecorder::Leave() {
  if (writer.open()) writer.Leave(frame);
}

bool ReplayRecorder::Flush() {
  if (!writer.open()) return true;
  return writer.Flush(frame);
}

bool ReplayRecorder::Finish() {
  if (!writer.open()) return true;
  return writer.Close(frame);
}

std::string ReplayRecorder::NextPath(const std::string& dataDir, int keep, uint64_t totalBytes) {
  if (dataDir.empty()) return {};
  std::error_code ec;
  const fs::path folder = fs::path(dataDir) / "replays";
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return {};

  // the names sort by time: keep the newest, within the count and the size
  std::vector<fs::path> old;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".replay") old.push_back(entry.path());
  std::sort(old.begin(), old.end());
  uint64_t bytes = 0;
  int kept = 0;
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    const uint64_t size = fs::file_size(*it, ec);
    // room for the new one: it counts as one of `keep` and may grow to a share of the cap
    if (kept + 1 >= keep || bytes + size > totalBytes / 2) {
      // With `keep` at 5, at most four old files stay. With the default 32 MiB they share 16: of
      // sizes 7, 7 and 7 the newest two stay, as the third would make 21.
      fs::remove(*it, ec);
      continue;
    }
    ++kept;
    bytes += size;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // UTC, so a change of the local clock's offset cannot upset the order of names.
  gmtime_r(&t, &tm);
  char name[64];
  std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &tm);
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char full[96];
  // Padded to three digits because names are compared as text: 007 must sort before 012.
  std::snprintf(full, sizeof full, "%s-%03lld.replay", name, ms);
  return (folder / full).string();
}

}  // namespace bot
