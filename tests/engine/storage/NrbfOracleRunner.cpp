/*
 * Finds mono and mcs, compiles the oracle program when no built copy exists, and runs it through
 * the shell. Start must succeed before anything can be run, since it alone sets the two paths that
 * Run and Scratch use. The compiled program is shared between processes in a cache folder named
 * after a hash of its source, while scratch files go into a folder per process id. Failures come
 * back as an empty result or a non-zero status, with text that tells why.
 */
#include "NrbfOracleRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "NrbfTestSupport.h"

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted;
  quoted.push_back('\'');
  for (char c : text) {
    if (c == '\'') {
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

// The status stays -1 when the command cannot be started or ends by a signal, so 0 means a normal,
// successful exit.
NrbfOracleRunner::Output Shell(const std::string& command) {
  NrbfOracleRunner::Output output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, got);
  const int status = pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace

std::optional<NrbfOracleRunner> NrbfOracleRunner::Start(std::string* why) {
  if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
    *why = "mono or mcs is not installed";
    return std::nullopt;
  }
  const std::filesystem::path source =
      nrbf_test::SourceDir() / "tests" / "engine" / "storage" / "oracle" / "NrbfOracle.cs";
  std::ifstream in(source);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.empty()) {
    *why = "cannot read " + source.string();
    return std::nullopt;
  }
  // A changed source gives another hash and so another folder, which forces a new build.
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() /
      ("brimvault-nrbf-oracle-" + std::to_string(std::hash<std::string>{}(text)));
  NrbfOracleRunner runner;
  runner.program = cache / "NrbfOracle.exe";
  runner.scratch = cache / ("run-" + std::to_string(getpid()));
  std::error_code ignored;
  std::filesystem::create_directories(runner.scratch, ignored);
  if (!std::filesystem::exists(runner.program)) {
    // Build in a private folder and move into place, so parallel tests never see half a file.
    // The output keeps the name NrbfOracle.exe: it is also the library's name.
    const std::filesystem::path build = runner.scratch / "build";
    std::filesystem::create_directories(build, ignored);
    std::string command = "mcs -nologo -out:";
    command += Quote((build / "NrbfOracle.exe").string());
    command += " ";
    command += Quote(source.string());
    const Output built = Shell(command);
    if (built.status != 0) {
      *why = "mcs failed: " + built.text;
      return std::nullopt;
    }
    // The error is ignored because the existence check decides: a program placed by another
    // process serves as well. Source and target lie under the same cache folder, so this is a
    // plain rename.
    std::filesystem::rename(build / "NrbfOracle.exe", runner.program, ignored);
    if (!std::filesystem::exists(runner.program)) {
      *why = "cannot place the oracle at " + runner.program.string();
      return std::nullopt;
    }
  }
  return runner;
}

NrbfOracleRunner::Output NrbfOracleRunner::Run(const std::vector<std::string>& arguments) const {
  std::string command = "mono ";
  command += Quote(program.string());
  for (const std::string& argument : arguments) {
    command.push_back(' ');
    command += Quote(argument);
  }
  return Shell(command);
}

// Drops the line ending, since the name is compared and written into files as it stands.
std::string NrbfOracleRunner::LibraryName() const {
  std::string name = Run({"name"}).text;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}
