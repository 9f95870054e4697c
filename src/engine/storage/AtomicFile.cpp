#include "engine/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Adds the system's text for the current errno to what; the constant false lets a caller fail and
// return in one statement.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// A write may take fewer bytes than asked: if 6 of 10 are taken, the next round offers the
// remaining 4 from data + 6. A call interrupted by a signal is repeated, and a size of 0 succeeds
// without a call.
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

// "saves/a.dat" gives "saves" and "a.dat" gives ".". "/a.dat" needs its own case, because the text
// before its slash is empty and names no folder.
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

namespace {

const char* KindOf(mode_t mode);

// "<path>.tmp-<pid>-<n>": two processes, or two writes of one, never share a temporary file
std::string TempOf(const std::string& path) {
  static std::atomic<unsigned> writes{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

// The process id in a temporary name of path's ("<path>.tmp-<pid>-<n>"), or 0 when the name is
// not one of those.
pid_t TempOwner(const std::string& name, const std::string& base) {
  const std::string prefix = base + ".tmp-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  pid_t pid = 0;
  size_t i = prefix.size();
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    if (pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  if (i == prefix.size() || i + 1 >= name.size() || name[i] != '-') return 0;
  for (++i; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  return pid;
}

}  // namespace

bool AtomicFile::WriteUntil(const std::string& path, std::string_view bytes, Step stopAfter, std::string* error) {
  // a rename puts a regular file in place of whatever is there: a device or a named pipe (even
  // through a link) is never ours to replace
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    if (error) *error = path + " is " + KindOf(target.st_mode) + ", not a file: it is not replaced";
    return false;
  }
  const std::string temp = TempOf(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  // a failure past this point removes the temporary file; a stop on request (a crash) leaves it
  auto failed = [&](const std::string& what) {
    Fail(error, what);
    ::unlink(temp.c_str());
    return false;
  };
  if (stopAfter == Step::OpenTemp) return ::close(fd), false;

  const size_t half = bytes.size() / 2;
  if (!WriteAllBytes(fd, bytes.data(), half)) return ::close(fd), failed("cannot write " + temp);
  if (stopAfter == Step::WriteHalf) return ::close(fd), false;
  if (!WriteAllBytes(fd, bytes.data() + half, bytes.size() - half))
    return ::close(fd), failed("cannot write " + temp);
  if (stopAfter == Step::WriteAll) return ::close(fd), false;

  if (::fsync(fd) != 0) return ::close(fd), failed("cannot flush " + temp);
  if (::close(fd) != 0) return failed("cannot close " + temp);
  if (stopAfter == Step::SyncTemp) return false;

  if (::rename(temp.c_str(), path.c_str()) != 0) return failed("cannot replace " + path);
  if (stopAfter == Step::Rename) return false;

  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // some file systems refuse to sync a folder; the rename has happened anyway
    ::close(dir);
  }
  return true;
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Returning nullopt_t lets Read refuse in one statement, since it converts to an empty optional.
std::nullopt_t Refuse(std::string* why, std::string what) {
  if (why) *why = std::move(what);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path, std::size_t maxBytes, std::string* why) {
  // not blocking: opening a named pipe must not wait for a writer
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Refuse(why, std::string("cannot open it: ") + std::strerror(errno));
  struct stat st {};
  // Asking the open descriptor rather than the path means the file checked is the one read, even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    // close may change errno, so it is kept first.
    const int e = errno;
    ::close(fd);
    return Refuse(why, std::string("cannot look at it: ") + std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Refuse(why, std::string("it is ") + KindOf(st.st_mode) + ", not a file");
  }
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  // Checked before the reserve below, so the limit also bounds the memory set aside.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return Refuse(why, tooLarge);
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return Refuse(why, std::string("cannot read it: ") + std::strerror(e));
    }
    if (n == 0) break;
    // a file that grows while it is read is still held to the limit
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return Refuse(why, tooLarge);
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool AtomicFile::RemoveLeftoverTemp(const std::string& path) {
  const std::string folder = FolderOf(path);
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // the fixed name of earlier builds, or one of this process (its writes are whole by the
    // time it reads: the one left was cut short) or of a process that is gone; another live
    // process may be writing its own now
    const pid_t owner = TempOwner(name, base);
    const bool ours = name == base + ".tmp" ||
                      (owner > 0 && (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)));
    if (ours) leftovers.push_back(folder + "/" + name);
  }
  ::closedir(dir);
  bool removed = false;
  for (const std::string& temp : leftovers) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    removed = ::unlink(temp.c_str()) == 0 || removed;
  }
  return removed;
}

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string AtomicFile::KeepAside(const std::string& path) {
  std::string aside = path + ".unreadable";
  // For "a.dat" the names tried are "a.dat.unreadable", "a.dat.unreadable-2", "a.dat.unreadable-3"
  // and so on.
  for (int n = 2; Exists(aside); ++n) aside = path + ".unreadable-" + std::to_string(n);
  if (::rename(path.c_str(), aside.c_str()) != 0) return "";
  return aside;
}

bool AtomicFile::MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading slash: "/a/b" makes "/a", then "/a/b". The last
    // search finds nothing, and substr with npos then yields the whole path.
    pos = folder.find('/', pos + 1);
    partial = folder.substr(0, pos);
    if (partial.empty()) continue;
    // A folder that already exists is no failure, so repeated calls succeed.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace engine
