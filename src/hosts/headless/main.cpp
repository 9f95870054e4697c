// brimvault-headless: the game without a window, for tests, QA scripts and bots.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/TempDataFolder.h"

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

  std::vector<hosts::ScriptAction> script;
  if (!options.scriptPath.empty()) {
    std::string why;
    const std::optional<std::string> text = engine::AtomicFile::Read(options.scriptPath, kMaxScriptBytes, &why);
    if (!text) return Fail(2, "cannot read script " + options.scriptPath + ": " + why);
    hosts::ScriptError scriptError;
    if (!hosts::ParseScript(*text, script, scriptError))
      return Fail(2, options.scriptPath + ": " + scriptError.What());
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
  }

  std::ofstream file;
  if (!options.outPath.empty()) {
    file.open(options.outPath, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(2, "--out " + options.outPath + ": cannot open it for writing");
  }
  std::ostream& out = options.outPath.empty() ? std::cout : file;

  hosts::HeadlessHost host(options);
  const int code = host.Run(script, out, error);
  out.flush();
  if (file.is_open()) file.close();
  if (code != 0) return Fail(code, error);
  // a full disk or a closed pipe is a failed run, not an empty success
  if (!out) return Fail(1, "cannot write the snapshots to " + (options.outPath.empty() ? "standard output" : options.outPath));
  return 0;
}
