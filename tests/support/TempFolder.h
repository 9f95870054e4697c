#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// A fresh folder of a test's own in the system's temporary folder, removed with all it holds
// when the test is done. Each is made new (mkdtemp), so tests running side by side never share one.
class TempFolder {
 public:
  explicit TempFolder(const std::string& what = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bv-" + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for " + what);
    dir = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return dir; }
  std::filesystem::path operator/(const std::string& name) const { return dir / name; }

 private:
  std::filesystem::path dir;
};
