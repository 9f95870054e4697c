/*
 * Chooses the save folder from two environment values, then creates it; the choosing is kept apart
 * from the environment and the disk.
 */
#include "hosts/desktop/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hosts {

namespace {
// An unset variable arrives as null, which counts as not absolute, as does an empty one.
bool Absolute(const char* path) { return path && path[0] == '/'; }
}  // namespace

std::string ResolveDataDirectory(const char* xdgDataHome, const char* home) {
  std::filesystem::path base;
  if (Absolute(xdgDataHome)) base = xdgDataHome;
  else if (Absolute(home)) base = std::filesystem::path(home) / ".local" / "share";
  else return "";
  return (base / "brimvault").lexically_normal().string();
}

std::string PrepareDataDirectory(std::string& error) {
  const std::string dir = ResolveDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dir.empty()) {
    error = "neither $XDG_DATA_HOME nor $HOME is an absolute path";
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is no error, so later starts pass too.
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot make " + dir + (ec ? ": " + ec.message() : "");
    return "";
  }
  return dir;
}

}  // namespace hosts
