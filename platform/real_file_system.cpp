#include "platform/real_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace travex::platform {
namespace {

// The files open for writing, for removeUnfinishedFiles. A signal handler
// may read the table at any moment: an entry's path is complete before it
// is marked used, and the mark is cleared before the path is touched again.
// Files are opened one at a time, so a few entries are plenty; a file that
// finds the table full is simply not removed on a signal.
constexpr std::size_t unfinishedCapacity = 8;
constexpr std::size_t unfinishedPathSize = 4096;
struct UnfinishedFile {
  volatile std::sig_atomic_t used;
  char path[unfinishedPathSize];
};
UnfinishedFile unfinished[unfinishedCapacity];

int noteUnfinished(const std::string& path) {
  if (path.size() >= unfinishedPathSize) return -1;
  for (std::size_t i = 0; i < unfinishedCapacity; ++i) {
    if (unfinished[i].used) continue;
    std::memcpy(unfinished[i].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);
    unfinished[i].used = 1;
    return static_cast<int>(i);
  }
  return -1;
}

void forgetUnfinished(int slot) {
  if (slot >= 0) unfinished[slot].used = 0;
}

// The code of a name that does not exist: "Path not found" when its folder
// is missing too, "File not found" otherwise.
int missingFileCode(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return runtimeError::fileNotFound;
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return runtimeError::pathNotFound;
  return runtimeError::fileNotFound;
}

int codeOfFailure(int err, const std::string& path) {
  return err == ENOENT ? missingFileCode(path) : runtimeErrorFromErrno(err);
}

class PosixFile : public File {
 public:
  PosixFile(int fd, int unfinishedSlot) : fd_(fd), slot_(unfinishedSlot) {}
  ~PosixFile() override { close(); }

  int write(std::string_view bytes) override {
    if (fd_ < 0) return runtimeError::badFileNameOrNumber;
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t done = ::write(fd_, next, left);
      if (done < 0) {
        if (errno == EINTR) continue;
        return runtimeErrorFromErrno(errno);
      }
      if (done == 0) return runtimeError::deviceIo;
      next += done;
      left -= static_cast<std::size_t>(done);
    }
    return runtimeError::none;
  }

  int read(char* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (fd_ < 0) return runtimeError::badFileNameOrNumber;
    for (;;) {
      const ssize_t done = ::read(fd_, buffer, capacity);
      if (done >= 0) {
        got = static_cast<std::size_t>(done);
        return runtimeError::none;
      }
      if (errno != EINTR) return runtimeErrorFromErrno(errno);
    }
  }

  int close() override {
    if (fd_ < 0) return runtimeError::badFileNameOrNumber;
    const int result = ::close(fd_) == 0 || errno == EINTR ? runtimeError::none : runtimeErrorFromErrno(errno);
    fd_ = -1;
    forgetUnfinished(slot_);
    slot_ = -1;
    return result;
  }

 private:
  int fd_;
  int slot_;
};

}  // namespace

RealFileSystem::RealFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

int RealFileSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  if (path.empty() || path.find('\0') != std::string::npos) return runtimeError::badFileName;
  // Not blocking while opening, so that a FIFO without a writer cannot
  // stop the program; the file is made blocking again once open.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::readWriteBinary: flags |= O_RDWR | O_CREAT; break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return codeOfFailure(errno, path);

  // A folder opens for reading; as a file it is refused. Only a regular
  // file is read: a device or a FIFO could go on giving bytes for ever.
  struct stat info;
  const bool refused = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) ||
                       (mode == OpenMode::read && !S_ISREG(info.st_mode)) ||
                       ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0;
  if (refused) {
    ::close(fd);
    return runtimeError::pathFileAccess;
  }
  const int slot = mode == OpenMode::read ? -1 : noteUnfinished(path);
  file = std::make_unique<PosixFile>(fd, slot);
  return runtimeError::none;
}

int RealFileSystem::remove(const std::string& path) {
  if (path.empty()) return runtimeError::badFileName;
  return ::unlink(path.c_str()) == 0 ? runtimeError::none : codeOfFailure(errno, path);
}

int RealFileSystem::rename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return runtimeError::badFileName;
  if (::rename(from.c_str(), to.c_str()) == 0) return runtimeError::none;
  const int err = errno;
  return err == ENOENT ? missingFileCode(::access(from.c_str(), F_OK) == 0 ? to : from) : runtimeErrorFromErrno(err);
}

void removeUnfinishedFiles() noexcept {
  for (UnfinishedFile& entry : unfinished) {
    if (entry.used) {
      ::unlink(entry.path);
      entry.used = 0;
    }
  }
}

}  // namespace travex::platform
