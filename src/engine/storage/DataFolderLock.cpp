/*
 * Holds a folder by keeping one locked descriptor open: Take opens and locks it without waiting,
 * and the destructor's close lets go.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Take(const std::string& folder, std::string& why) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open " + folder + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, so the flock error is saved first.
    const int e = errno;
    ::close(fd);
    why = e == EWOULDBLOCK ? folder + " is in use by another process of the game"
                           : "cannot lock " + folder + ": " + std::strerror(e);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

// Swapping leaves this object's old hold with other, which releases it when destroyed.
DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  std::swap(fd, other.fd);
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);
}

}  // namespace engine
