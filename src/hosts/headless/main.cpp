// brimvault-headless: the game without a window, for tests, QA scripts and bots.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <memory>
#include <optional>

#include <filesystem>

#include "bot/Replay.h"
#include "hosts/headless/BotHook.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ReplayHooks.h"
#include "hosts/headless/SoakHook.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hosts::HeadlessOptions options;
  std::string error;
  if (!hosts::ParseHeadlessOptions(args, options, error)) {
    std::cerr << "brimvault-headless: " << error << "\n" << hosts::HeadlessUsage();
    return 2;
  }

  // a recording sets up its own world: the seed, the screen and the language it was made with
  std::optional<bot::Replay> replay;
  if (!options.replayPath.empty()) {
    bot::Replay r;
    if (!bot::Replay::Read(options.replayPath, r, error)) {
      std::cerr << "brimvault-headless: " << options.replayPath << ": refused: " << error << "\n";
      return 2;
    }
    options.seed = r.seed;
    options.width = r.width;
    options.height = r.height;
    options.language = r.language;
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
    std::ifstream in(options.scriptPath, std::ios::binary);
    if (!in) {
      std::cerr << "brimvault-headless: cannot read script " << options.scriptPath << "\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    hosts::ScriptError scriptError;
    if (!hosts::ParseScript(text.str(), script, scriptError)) {
      std::cerr << "brimvault-headless: " << options.scriptPath << ": " << scriptError.What() << "\n";
      return 2;
    }
  }

  // a headless run never touches a player's saves unless told where they are
  std::string tempDir;
  if (options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimvault-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "brimvault-headless: cannot make a temporary data folder\n";
      return 1;
    }
    tempDir = options.dataDir = pattern;
  } else {
    std::filesystem::create_directories(options.dataDir);
  }

  std::ofstream file;
  if (!options.outPath.empty()) {
    file.open(options.outPath, std::ios::binary | std::ios::trunc);
    if (!file) {
      std::cerr << "brimvault-headless: cannot write " << options.outPath << "\n";
      return 1;
    }
  }
  std::ostream& out = options.outPath.empty() ? std::cout : file;

  hosts::HeadlessHost host(options);
  std::unique_ptr<hosts::BotHook> player;
  std::unique_ptr<hosts::SoakHook> soak;
  std::unique_ptr<hosts::ReplayRecordHook> recording;
  std::unique_ptr<hosts::ReplayPlayHook> playback;
  if (replay) {
    if (!replay->settings.empty() || !replay->missions.empty()) {
      bot::ReplayPlayer files(*replay);
      if (!tempDir.empty() || std::filesystem::is_empty(options.dataDir)) {
        if (!files.PrepareDataDir(options.dataDir, error)) {
          std::cerr << "brimvault-headless: " << error << "\n";
          return 1;
        }
      } else {
        std::cerr << "brimvault-headless: --replay needs an empty --data-dir (or none)\n";
        return 2;
      }
    }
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
    host.AddHook(*player);
    if (options.soak) {
      soak = std::make_unique<hosts::SoakHook>(*player);
      host.AddHook(*soak);
    }
  }
  if (!options.recordPath.empty()) {
    recording = std::make_unique<hosts::ReplayRecordHook>(options.recordPath, options.seed);
    if (player) player->bot().onPress = [rec = &recording->recorder()](std::string_view c) { rec->Press(c); };
    host.AddHook(*recording);
  }
  int code = host.Run(script, out, error);
  if (recording && !recording->Finish(error) && code == 0) code = 1;
  out.flush();
  if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
  if (code != 0) std::cerr << "brimvault-headless: " << error << "\n";
  return code;
}
