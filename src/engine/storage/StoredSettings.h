#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

// The persistent key/value store of integers, floats and strings. An absent key reads 0 (or
// ""). Every change is written through at once, atomically, so a crash loses nothing that was
// set. A store that cannot be read is kept aside, logged, and the game starts from empty.
class StoredSettings {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps the store in memory only.
  StoredSettings(std::string path, Log& log);

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // One of the game's keys ("score", "Music Volume", ...) set as another kind than it holds is
  // refused and logged, as a float JSON cannot hold is: the next launch would refuse the file.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // While held, changes stay in memory and the file is written once, at the release, with all
  // of them: a first launch seeds a dozen defaults as its scene is built, and each would
  // otherwise be a write of its own, flushed to disk, before the first frame. Holds nest.
  void HoldWrites() { ++holds; }
  void ReleaseWrites();
  bool writesHeld() const { return holds > 0; }

  const std::map<std::string, Value, std::less<>>& All() const { return values; }
  const std::string& path() const { return filePath; }

  static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
  // False when the text is not a settings file, or holds a value its kind cannot hold (an
  // integer beyond 32 bits, a float beyond a float's range) or one of the game's keys as
  // another kind than the game keeps it in: why says which.
  static bool Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out,
                    std::string* why = nullptr);
  // A settings file holds a handful of keys, well under a kilobyte; anything near this is not one.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 10;

 private:
  void Set(std::string_view key, Value value);
  void Save();
  void Load();

  std::string filePath;
  Log& log;
  std::map<std::string, Value, std::less<>> values;
  bool writesBlocked = false;  // an unreadable file could not be moved aside: never overwrite it
  int holds = 0;
  bool unsaved = false;  // a change made while writes were held
};

}  // namespace engine
