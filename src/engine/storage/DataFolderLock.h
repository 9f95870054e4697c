#pragma once
#include <optional>
#include <string>

namespace engine {

// A hold on a data folder for as long as one process plays on it: a second process that asks
// for the same folder is told it is in use, rather than both writing the same stored files and
// each undoing the other's progress. The hold is an advisory lock on the folder itself, so it
// puts no file there, and the system lets go of it when the process ends, however it ends.
class DataFolderLock {
 public:
  // The hold on folder, or nothing and why (in use by another process, or not a folder).
  static std::optional<DataFolderLock> Take(const std::string& folder, std::string& why);

  DataFolderLock(DataFolderLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int f) : fd(f) {}
  int fd = -1;
};

}  // namespace engine
