#include "platform/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "platform/temporary_name.h"

namespace travex::platform {
namespace {

// The files open for writing, the temporaries of replacements and the files
// a test-open created, for removeUnfinishedFiles. A signal handler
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
RuntimeError missingFileCode(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return RuntimeError::fileNotFound;
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return RuntimeError::pathNotFound;
  return RuntimeError::fileNotFound;
}

RuntimeError codeOfFailure(int err, const std::string& path) {
  return err == ENOENT ? missingFileCode(path) : runtimeErrorFromErrno(err);
}

int openRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the symbolic link at `path` (its own lstat `link`) may be
// followed to write through it, by the rule the kernel keeps for links in
// sticky world-writable folders: the folder is not sticky and
// world-writable, or the link is the user's own or the folder owner's. A
// link someone else planted in a shared folder is never written through.
bool linkMayBeFollowed(const std::string& path, const struct stat& link) {
  struct stat folder;
  if (::stat(folderOf(path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file a name stands for when it is written: symbolic links are
// followed, each one relative to its own folder, so that a linked file is
// replaced where it is and the link stays. A name that does not exist
// stands for itself. A link that may not be followed (above), or one that
// names nothing (its target is never made), is refused as an access error.
// 0, or the errno of the failure.
int followLinks(std::string& path) {
  constexpr int mostLinks = 40;
  bool followed = false;
  for (int hop = 0; hop <= mostLinks; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? (followed ? EACCES : 0) : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (!linkMayBeFollowed(path, info)) return EACCES;
    char target[unfinishedPathSize];
    const ssize_t size = ::readlink(path.c_str(), target, sizeof target - 1);
    if (size < 0) return errno;
    if (static_cast<std::size_t>(size) >= sizeof target - 1) return ENAMETOOLONG;
    const std::string pointed(target, static_cast<std::size_t>(size));
    if (pointed.empty()) return EACCES;
    path = pointed[0] == '/' ? pointed : folderOf(path) + "/" + pointed;
    followed = true;
  }
  return ELOOP;
}

// A new temporary at `temporary`, made exclusively (never through a link,
// never over a file that is there) and held: an advisory lock on it for as
// long as it is written tells every other run that it is not left over. A
// temporary that another run swept in the moment before the lock was taken
// (it found the file free) is given up for another name: EEXIST. The
// descriptor, or -1 with errno.
int makeHeldTemporary(const std::string& temporary) {
  const int fd = openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  // A file system without locks takes the temporary unheld.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

// Removes from `folder` the temporaries of `finalName` that no running
// program holds: those a killed program left. Only the user's own regular
// files are taken, each only once its lock is free and while it is still
// the file at its name; a link or anything else merely named like one is
// left alone.
void sweepTemporaries(const std::string& folder, const std::string& finalName) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (!isTemporaryNameFor(entry->d_name, finalName)) continue;
    const std::string path = (folder == "/" ? std::string("/") : folder + "/") + entry->d_name;
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(entries);
}

// Syncs a folder, so that a rename in it is on the disk. File systems that
// cannot sync a folder say so; the rename has been done either way.
void syncFolder(const std::string& folder) {
  const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes all bytes, or gives the code of the failure.
RuntimeError writeAll(int fd, std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t done = ::write(fd, next, left);
    if (done < 0) {
      if (errno == EINTR) continue;
      return runtimeErrorFromErrno(errno);
    }
    if (done == 0) return RuntimeError::deviceIo;
    next += done;
    left -= static_cast<std::size_t>(done);
  }
  return RuntimeError::none;
}

class PosixFile : public File {
 public:
  // `createdPath`, when not empty, is a file this open made that is to go
  // again at the close.
  PosixFile(int fd, int unfinishedSlot, std::string createdPath = {})
      : fd_(fd), slot_(unfinishedSlot), createdPath_(std::move(createdPath)) {}
  ~PosixFile() override { close(); }

  RuntimeError write(std::string_view bytes) override {
    return fd_ < 0 ? RuntimeError::badFileNameOrNumber : writeAll(fd_, bytes);
  }

  RuntimeError read(char* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (fd_ < 0) return RuntimeError::badFileNameOrNumber;
    for (;;) {
      const ssize_t done = ::read(fd_, buffer, capacity);
      if (done >= 0) {
        got = static_cast<std::size_t>(done);
        return RuntimeError::none;
      }
      if (errno != EINTR) return runtimeErrorFromErrno(errno);
    }
  }

  RuntimeError close() override {
    if (fd_ < 0) return RuntimeError::badFileNameOrNumber;
    const RuntimeError result = ::close(fd_) == 0 || errno == EINTR ? RuntimeError::none : runtimeErrorFromErrno(errno);
    fd_ = -1;
    if (!createdPath_.empty()) ::unlink(createdPath_.c_str());
    forgetUnfinished(slot_);
    slot_ = -1;
    return result;
  }

 private:
  int fd_;
  int slot_;
  std::string createdPath_;
};

class PosixReplacement : public Replacement {
 public:
  PosixReplacement(int fd, std::string temporary, std::string target, Durability durability)
      : file_(fd, noteUnfinished(temporary)),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        durability_(durability) {}
  ~PosixReplacement() override { abandon(); }

  RuntimeError write(std::string_view bytes) override {
    return done_ ? RuntimeError::badFileNameOrNumber : file_.write(bytes);
  }

  RuntimeError commit() override {
    if (done_) return RuntimeError::badFileNameOrNumber;
    RuntimeError failed = RuntimeError::none;
    if (durability_ == Durability::synced && ::fsync(file_.descriptor()) != 0) failed = runtimeErrorFromErrno(errno);
    // The new file takes the old one's permission bits.
    struct stat old;
    if (failed == RuntimeError::none && ::stat(target_.c_str(), &old) == 0) {
      ::fchmod(file_.descriptor(), old.st_mode & 07777);
    }
    // The temporary stays held through the rename (by a second descriptor
    // of the same open file, so that closing the first still reports a
    // failed write): no other run takes it for one left over meanwhile.
    if (failed == RuntimeError::none) failed = file_.closeHolding();
    if (failed == RuntimeError::none && ::rename(temporary_.c_str(), target_.c_str()) != 0)
      failed = codeOfFailure(errno, target_);
    if (failed != RuntimeError::none) {
      abandon();
      return failed;
    }
    done_ = true;
    file_.release();
    file_.forget();
    if (durability_ == Durability::synced) syncFolder(folderOf(target_));
    return RuntimeError::none;
  }

  void abandon() override {
    if (done_) return;
    done_ = true;
    ::unlink(temporary_.c_str());
    file_.closeHolding();
    file_.release();
    file_.forget();
  }

 private:
  // The temporary's descriptor, the descriptor that holds its lock once
  // the first is closed, and its entry among the unfinished files.
  class Temporary {
   public:
    Temporary(int fd, int slot) : fd_(fd), slot_(slot) {}
    ~Temporary() {
      closeHolding();
      release();
      forget();
    }
    int descriptor() const { return fd_; }
    RuntimeError write(std::string_view bytes) {
      const RuntimeError result = writeAll(fd_, bytes);
      if (result == RuntimeError::none) {
        written_ += bytes.size();
        if (written_ - writtenBack_ >= writebackInterval) startWriteback();
      }
      return result;
    }
    // Closes the descriptor, the lock still held; the file stays until it
    // is renamed or removed.
    RuntimeError closeHolding() {
      if (fd_ < 0) return RuntimeError::none;
      held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
      const RuntimeError result =
          ::close(fd_) == 0 || errno == EINTR ? RuntimeError::none : runtimeErrorFromErrno(errno);
      fd_ = -1;
      return result;
    }
    // Lets the lock go: the temporary has been renamed or removed.
    void release() {
      if (held_ >= 0) ::close(held_);
      held_ = -1;
    }
    // The file is no longer unfinished: renamed into place or removed.
    void forget() {
      forgetUnfinished(slot_);
      slot_ = -1;
    }

   private:
    // Every so many bytes written the system is asked to start writing
    // them to the disk, without waiting for it: a large file is then
    // mostly on its way when it is renamed over the old one, where the
    // file system would start writing back all of it at once.
    static constexpr std::uint64_t writebackInterval = 8 << 20;
    void startWriteback() {
#ifdef __linux__
      ::sync_file_range(fd_, static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_),
                        SYNC_FILE_RANGE_WRITE);  // only a hint: its failure changes nothing
#endif
      writtenBack_ = written_;
    }

    int fd_;
    int held_ = -1;
    int slot_;
    std::uint64_t written_ = 0, writtenBack_ = 0;
  };

  Temporary file_;
  std::string temporary_;
  std::string target_;
  Durability durability_;
};

}  // namespace

RealFileSystem::RealFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

RuntimeError RealFileSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  if (path.empty() || path.find('\0') != std::string::npos) return RuntimeError::badFileName;
  // Not blocking while opening, so that a FIFO without a writer cannot
  // stop the program; the file is made blocking again once open.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::readWriteBinary: flags |= O_RDWR | O_CREAT; break;
    case OpenMode::testReadWrite: flags |= O_RDWR; break;
  }
  // A file opened to be written is reached through links only by the rule
  // of followLinks, and then opened as the file itself: a link put in its
  // place meanwhile is refused, not followed.
  std::string target = path;
  if (mode != OpenMode::read) {
    if (const int err = followLinks(target); err != 0) return codeOfFailure(err, target);
    flags |= O_NOFOLLOW;
  }
  int fd = openRetrying(target.c_str(), flags, 0666);
  // A test-open makes a missing file only exclusively, so that the file it
  // removes again is surely the one it made.
  bool created = false;
  if (fd < 0 && errno == ENOENT && mode == OpenMode::testReadWrite) {
    fd = openRetrying(target.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = openRetrying(target.c_str(), flags, 0666);
  }
  if (fd < 0) return codeOfFailure(errno == ELOOP && mode != OpenMode::read ? EACCES : errno, target);

  // A folder opens for reading; as a file it is refused. Only a regular
  // file is read: a device or a FIFO could go on giving bytes for ever.
  struct stat info;
  const bool refused = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) ||
                       (mode == OpenMode::read && !S_ISREG(info.st_mode)) ||
                       ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0;
  if (refused) {
    ::close(fd);
    if (created) ::unlink(target.c_str());
    return RuntimeError::pathFileAccess;
  }
  const bool mayBeLeftUnfinished = mode == OpenMode::write || mode == OpenMode::readWriteBinary || created;
  const int slot = mayBeLeftUnfinished ? noteUnfinished(target) : -1;
  file = std::make_unique<PosixFile>(fd, slot, created ? target : std::string());
  return RuntimeError::none;
}

RuntimeError RealFileSystem::replace(const std::string& path, Durability durability,
                                     std::unique_ptr<Replacement>& file) {
  if (path.empty() || path.find('\0') != std::string::npos) return RuntimeError::badFileName;
  std::string target = path;
  if (const int err = followLinks(target); err != 0) return codeOfFailure(err, target);
  // An existing file is replaced only where it could be written: a folder,
  // a device or a file without write permission keeps its place.
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0) return RuntimeError::pathFileAccess;
  } else if (errno != ENOENT) {
    return codeOfFailure(errno, target);
  }
  const std::string folder = folderOf(target);
  const std::string finalName = baseOf(target);
  // What killed runs left of this name goes first.
  sweepTemporaries(folder, finalName);
  // A name that is taken, by a file, a link or a temporary of another run,
  // is passed over for another.
  const std::string start = folder == "/" ? std::string("/") : folder + "/";
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string temporary = start + temporaryNameFor(finalName, static_cast<std::uint64_t>(::getpid()));
    const int fd = makeHeldTemporary(temporary);
    if (fd >= 0) {
      file = std::make_unique<PosixReplacement>(fd, std::move(temporary), std::move(target), durability);
      return RuntimeError::none;
    }
    if (errno != EEXIST) return codeOfFailure(errno, target);
  }
  return RuntimeError::pathFileAccess;
}

RuntimeError RealFileSystem::remove(const std::string& path) {
  if (path.empty()) return RuntimeError::badFileName;
  return ::unlink(path.c_str()) == 0 ? RuntimeError::none : codeOfFailure(errno, path);
}

RuntimeError RealFileSystem::rename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return RuntimeError::badFileName;
  if (::rename(from.c_str(), to.c_str()) == 0) return RuntimeError::none;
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
