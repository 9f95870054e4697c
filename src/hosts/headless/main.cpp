// brimvault-headless: the game without a window, for tests, QA scripts and bots.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>
#include <memory>

#include "bot/Replay.h"
#include "hosts/headless/BotHook.h"
#include "hosts/headless/ReplayHooks.h"
#include "hosts/headless/ShelfHook.h"
#include "hosts/headless/SoakHook.h"
#include "hosts/headless/CameraCheckHook.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolderLock.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/TempDataFolder.h"
#include "hosts/headless/TheatreRun.h"

namespace {

// Bad options and scripts exit 2, failed writes 1.
int Fail(int code, const std::string& message) {
  std::cerr << "brimvault-headless: " << message << "\n";
  return code;
}

constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hosts::HeadlessOptions options;
  std::string error;
  if (!hosts::ParseHeadlessOptions(args, options, error)) {
    std::cerr << "brimvault-headless: " << error << "\n" << hosts::HeadlessUsage();
    return 2;
  }
  if (options.help) {
    std::cout << hosts::HeadlessUsage();
    return 0;
  }

  // a recording sets up its own world: the seed, the screen and the language it was made with
  std::optional<bot::Replay> replay;
  if (!options.replayPath.empty()) {
    bot::Replay r;
    if (!bot::Replay::Read(options.replayPath, r, error)) {
      std::cerr << "brimvault-headless: " << options.replayPath << ": refused: " << error << "\n";
      return 2;
    }
    if (!r.closed)
      std::cerr << "brimvault-headless: " << options.replayPath << ": the session was cut off; playing its "
                << r.frames << " frames up to its last checkpoint\n";
    // the frames a recording declares are not a --frames the player gave: say so in its terms
    if (r.frames > hosts::kMaxRunFrames) {
      std::cerr << "brimvault-headless: " << options.replayPath << ": refused: it declares " << r.frames
                << " frames, more than the " << hosts::kMaxRunFrames << " a run may play\n";
      return 2;
    }
    options.seed = r.seed;
    options.width = r.width;
    options.height = r.height;
    options.language = r.language;
    if (!r.date.empty()) options.date = r.date;
    if (!options.seconds && !options.frames) options.frames = r.frames;
    replay = std::move(r);
  }
  std::optional<bot::BotSkill> skill;
  if (options.bot) {
    skill = bot::BotSkill::Named(*options.bot);
    if (!skill) {
      std::cerr << "brimvault-headless: --bot takes a skill: " << bot::BotSkill::Names() << "\n";
      return 2;
    }
  }

  std::vector<hosts::ScriptAction> script;
  if (!options.scriptPath.empty()) {
    std::string why;
    const std::optional<std::string> text = engine::AtomicFile::Read(options.scriptPath, kMaxScriptBytes, &why);
    if (!text) return Fail(2, "cannot read script " + options.scriptPath + ": " + why);
    hosts::ScriptError scriptError;
    if (!hosts::ParseScript(*text, script, scriptError))
      return Fail(2, options.scriptPath + ": " + scriptError.What());
  }

  // a recording holds what a player does; a script's calls are not that, and a recording played
  // back takes no other orders
  for (const hosts::ScriptAction& a : script) {
    if (!options.recordPath.empty() && a.kind == hosts::ScriptAction::Kind::Call)
      return Fail(2, "--record records what a player does, and script line " + std::to_string(a.line) +
                         " calls an operation: a recording could not play it back");
    if (!options.replayPath.empty() && a.kind != hosts::ScriptAction::Kind::Dump)
      return Fail(2, "--replay plays a recording back as it was: script line " + std::to_string(a.line) +
                         " would change it (only dumps may go with it)");
  }

  // a headless run never touches a player's saves unless told where they are
  std::optional<hosts::TempDataFolder> tempDir;
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec) hosts::TempDataFolder::RemoveStale(temp);  // folders of killed runs
  if (options.dataDir.empty()) {
    if (ec) return Fail(1, "no temporary folder for the data: " + ec.message());
    tempDir = hosts::TempDataFolder::Make(temp, error);
    if (!tempDir) return Fail(1, error);
    options.dataDir = tempDir->path().string();
  } else {
    if (std::filesystem::exists(options.dataDir, ec) && !std::filesystem::is_directory(options.dataDir, ec))
      return Fail(2, "--data-dir " + options.dataDir + " is not a folder");
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) return Fail(2, "--data-dir " + options.dataDir + ": cannot make the folder: " + ec.message());
    // a replay plays in a world of the recording's own: whatever it carries or not, it never
    // writes into a folder that holds a player's data
    if (replay && !std::filesystem::is_empty(options.dataDir, ec))
      return Fail(2, "--replay needs an empty --data-dir (or none): " + options.dataDir + " holds a player's data");
  }
  // one process on a data folder at a time: two would each write over the other's progress
  std::optional<engine::DataFolderLock> folderLock = engine::DataFolderLock::Take(options.dataDir, error);
  if (!folderLock) return Fail(2, "--data-dir " + error + "; give another folder, or none for a fresh temporary one");

  std::ofstream file;
  if (!options.outPath.empty()) {
    file.open(options.outPath, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(2, "--out " + options.outPath + ": cannot open it for writing");
  }
  std::ostream& out = options.outPath.empty() ? std::cout : file;

  if (!options.theatrePath.empty()) {
    hosts::TheatreRun theatre(options);
    const int code = theatre.Run(script, out, error);
    out.flush();
    if (code != 0) return Fail(code, error);
    if (!out) return Fail(1, "cannot write the snapshots");
    return 0;
  }

  hosts::HeadlessHost host(options);
  std::unique_ptr<hosts::BotHook> player;
  std::unique_ptr<hosts::SoakHook> soak;
  std::unique_ptr<hosts::ReplayRecordHook> recording;
  std::unique_ptr<hosts::ReplayPlayHook> playback;
  if (replay) {
    bot::ReplayPlayer files(*replay);
    if (!files.PrepareDataDir(options.dataDir, error)) return Fail(1, error);
    playback = std::make_unique<hosts::ReplayPlayHook>(std::move(*replay));
    host.AddHook(*playback);
  }
  if (skill) {
    player = std::make_unique<hosts::BotHook>(*skill, options.seed);
    if (options.runs) player->stopAfterDeaths = *options.runs;
    if (options.distance) {
      player->stopAtDistance = *options.distance;
      // a run for the record ends at its first death unless told to play on
      if (!options.runs) player->stopAfterDeaths = 1;
    }
    // a run for the record ends at its first death; a session of runs continues and restarts
    player->bot().continues = !options.distance;
    player->bot().AvoidShields(options.distance.has_value());
    if (options.soak) player->bot().keepLives = false;
    if (options.life) player->bot().lifeSpan = *options.life;
    if (options.daily) player->bot().playControl = "btnDaily";
    host.AddHook(*player);
    if (options.soak) {
      soak = std::make_unique<hosts::SoakHook>(*player);
      soak->baseRun = options.soakBase;
      host.AddHook(*soak);
    }
  }
  if (!options.recordPath.empty()) {
    recording = std::make_unique<hosts::ReplayRecordHook>(options.recordPath, options.seed);
    if (player) player->bot().onPress = [rec = &recording->recorder()](std::string_view c) { rec->Press(c); };
    host.AddHook(*recording);
  }
  hosts::ShelfHook shelf;
  host.AddHook(shelf);
  std::unique_ptr<hosts::CameraCheckHook> cameraCheck;
  if (options.cameraCheck) {
    cameraCheck = std::make_unique<hosts::CameraCheckHook>();
    host.AddHook(*cameraCheck);
  }
  int code = host.Run(script, out, error);
  if (recording && !recording->Finish(error) && code == 0) code = 1;
  out.flush();
  if (file.is_open()) file.close();
  if (code != 0) return Fail(code, error);
  // a full disk or a closed pipe is a failed run, not an empty success
  if (!out) return Fail(1, "cannot write the snapshots to " + (options.outPath.empty() ? "standard output" : options.outPath));
  return 0;
}
