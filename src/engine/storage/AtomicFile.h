#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and writes that never leave a half-written file in place: a write goes to a
// temporary file beside the target, is flushed to disk, renamed over the target, and the folder
// is flushed so the rename itself survives a power loss.
class AtomicFile {
 public:
  // The steps of a write, in order. Tests stop a write after one of them to see what a crash
  // at that point leaves on disk.
  enum class Step { OpenTemp, WriteHalf, WriteAll, SyncTemp, Rename, SyncFolder };

  // A write that fails removes its temporary file; the target is left as it was. The temporary
  // file's name is the process's own ("<path>.tmp-<pid>-<n>"), so two processes writing one
  // file never write into each other's. A target that is not a regular file (a device, a
  // named pipe, a folder) is refused, never replaced.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // Like Write, abandoning the write right after `stopAfter` as a crash would.
  static bool WriteUntil(const std::string& path, std::string_view bytes, Step stopAfter, std::string* error);

  // The whole of a regular file of at most maxBytes. Anything else (a folder, a named pipe, a
  // device, a file too large for what it should hold) is refused without reading from it, so
  // a special file can neither block a read nor make it endless; why says what it is.
  static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes = kReadLimit,
                                         std::string* why = nullptr);
  static constexpr std::size_t kReadLimit = std::size_t{64} << 20;
  static bool Exists(const std::string& path);
  // Removes the temporary files writes to path left when they were cut short (a crash, a kill):
  // only our own names, of this process or of processes that are gone (never another live
  // one's write in progress), and only regular files. True when one was removed.
  static bool RemoveLeftoverTemp(const std::string& path);
  // Moves an unreadable file out of the way under a name that is not taken yet
  // ("<path>.unreadable", then ".unreadable-2", ...) and returns that name, or "" on failure.
  static std::string KeepAside(const std::string& path);
  static bool MakeFolders(const std::string& folder);
};

}  // namespace engine
