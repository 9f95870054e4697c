/*
 * Makes a run's temporary data folder and deletes it with its owner object, and clears away
 * folders whose process has ended. The process id in the folder name links the two: Make writes it
 * and RemoveStale reads it back.
 */
#include "hosts/headless/TempDataFolder.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace hosts {

namespace fs = std::filesystem;

namespace {

// The process id in "<prefix><pid>-XXXXXX", or 0 when the name is not one of ours.
pid_t OwnerOf(const std::string& name) {
  const std::string prefix = TempDataFolder::kPrefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::size_t dash = name.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size() || name.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  // "brimvault-headless-4321-a1B2c3" gives 4321. The size test comes before the multiplication, so
  // the largest result is 1000000009, which fits a 32-bit pid_t.
  for (std::size_t i = prefix.size(); i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Signal 0 delivers nothing and only asks whether the process exists. EPERM means it does but
// belongs to another user.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::optional<TempDataFolder> TempDataFolder::Make(const fs::path& under, std::string& error) {
  std::string pattern = (under / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so afterwards pattern holds the real name.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder in " + under.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return TempDataFolder(fs::path(pattern));
}

int TempDataFolder::RemoveStale(const fs::path& under) {
  // Folders are gathered first and removed later, so the directory does not change under its
  // iterator.
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(under, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = OwnerOf(it->path().filename().string());
    if (pid <= 0 || pid == ::getpid() || Alive(pid)) continue;
    struct stat st {};
    // a real folder of this user's, never a link to somewhere else
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& folder : stale) {
    std::error_code ignored;
    if (fs::remove_all(folder, ignored) != static_cast<std::uintmax_t>(-1)) ++removed;
  }
  return removed;
}

TempDataFolder::~TempDataFolder() {
  // A moved-from object has an empty path and owns nothing to remove.
  if (dir.empty()) return;
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace hosts
