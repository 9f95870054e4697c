#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Drives the .NET oracle (oracle/NrbfOracle.cs) under mono. The program is compiled with mcs
// once per version of its source and kept in the temp directory, since every test runs in a
// process of its own.
class NrbfOracleRunner {
 public:
  // Empty, with the reason in *why, when mono or mcs is missing or the build fails.
  static std::optional<NrbfOracleRunner> Start(std::string* why);

  struct Output {
    int status = -1;
    std::string text;  // stdout and stderr together
  };
  Output Run(const std::vector<std::string>& arguments) const;

  std::string LibraryName() const;  // the oracle's full library name
  // A scratch directory for this test process's files.
  std::filesystem::path Scratch() const { return scratch; }

 private:
  std::filesystem::path program;
  std::filesystem::path scratch;
};
