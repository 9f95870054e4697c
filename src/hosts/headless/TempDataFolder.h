#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace hosts {

// The data folder of a run that was given none: a fresh folder in the system's temporary
// folder, removed when the run ends. Its name carries the run's process id
// ("brimvault-headless-<pid>-XXXXXX"), so a folder left by a run that was killed can be told
// from one a live run is using, and the next run removes it.
class TempDataFolder {
 public:
  static constexpr const char* kPrefix = "brimvault-headless-";

  // A new folder under `under`; nothing and a message when one cannot be made.
  static std::optional<TempDataFolder> Make(const std::filesystem::path& under, std::string& error);
  // Removes the folders under `under` of our own naming, owned by this user, whose process is
  // gone. Returns how many it removed.
  static int RemoveStale(const std::filesystem::path& under);

  TempDataFolder(TempDataFolder&& other) noexcept : dir(std::move(other.dir)) { other.dir.clear(); }
  TempDataFolder& operator=(TempDataFolder&& other) noexcept {
    std::swap(dir, other.dir);
    return *this;
  }
  ~TempDataFolder();

  const std::filesystem::path& path() const { return dir; }

 private:
  explicit TempDataFolder(std::filesystem::path d) : dir(std::move(d)) {}
  std::filesystem::path dir;
};

}  // namespace hosts
