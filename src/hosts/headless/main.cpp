// brimvault-headless: the game without a window, for tests, QA scripts and bots.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "hosts/headless/HeadlessHost.h"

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
  const int code = host.Run(script, out, error);
  out.flush();
  if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
  if (code != 0) std::cerr << "brimvault-headless: " << error << "\n";
  return code;
}
