#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAllBytes(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteUntil(path, bytes, Step::SyncFolder, error);
}

bool AtomicFile::WriteUntil(const std::string& path, std::string_view bytes, Step stopAfter, std::string* error) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  if (stopAfter == Step::OpenTemp) return ::close(fd), false;

  const size_t half = bytes.size() / 2;
  if (!WriteAllBytes(fd, bytes.data(), half)) return ::close(fd), Fail(error, "cannot write " + temp);
  if (stopAfter == Step::WriteHalf) return ::close(fd), false;
  if (!WriteAllBytes(fd, bytes.data() + half, bytes.size() - half))
    return ::close(fd), Fail(error, "cannot write " + temp);
  if (stopAfter == Step::WriteAll) return ::close(fd), false;

  if (::fsync(fd) != 0) return ::close(fd), Fail(error, "cannot flush " + temp);
  if (::close(fd) != 0) return Fail(error, "cannot close " + temp);
  if (stopAfter == Step::SyncTemp) return false;

  if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(error, "cannot replace " + path);
  if (stopAfter == Step::Rename) return false;

  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // some file systems refuse to sync a folder; the rename has happened anyway
    ::close(dir);
  }
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string AtomicFile::KeepAside(const std::string& path) {
  std::string aside = path + ".unreadable";
  for (int n = 2; Exists(aside); ++n) aside = path + ".unreadable-" + std::to_string(n);
  if (::rename(path.c_str(), aside.c_str()) != 0) return "";
  return aside;
}

bool AtomicFile::MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    partial = folder.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace engine
