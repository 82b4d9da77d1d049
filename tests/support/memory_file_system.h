// An in-memory file system for tests: files are byte strings by path, every
// operation is recorded in order, and failures can be injected (an open of a
// path, the Nth write, a close, a remove, a rename, a commit).
//
// A replacement is written to a temporary ".<name>.NNNNNN.tmp" beside the
// final name (NNNNNN counts up, passing over names that are taken), which
// commit() renames over the final name and abandon() removes. Its writes
// are recorded, and matched by write faults, under the final name.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace travex::testing {

// One recorded operation.
struct FileEvent {
  enum class Kind { open, write, read, close, remove, rename, replace, commit, abandon };
  Kind kind;
  std::string path;  // for rename: the source; for a replacement: the final name
  platform::OpenMode mode = platform::OpenMode::read;  // open only
  std::string bytes;                                   // write: the bytes offered
  std::string target;                                  // rename: the target; replacement: its temporary
  platform::RuntimeError result = platform::RuntimeError::none;  // none or the run-time code given back
  platform::Durability durability = platform::Durability::none;  // replace only
};

// The Nth write (counting from 1) fails with `code`; the count runs over the
// writes to `path` only, or over every write when `path` is empty. With
// `onward` every later write (of the same count) fails too, like a disk that
// stays full. A failed write stores nothing.
struct WriteFault {
  int nth = 1;
  platform::RuntimeError code = platform::RuntimeError::diskFull;
  std::string path = {};
  bool onward = false;
};

class MemoryFileSystem : public platform::FileSystem {
 public:
  platform::RuntimeError open(const std::string& path, platform::OpenMode mode,
                              std::unique_ptr<platform::File>& file) override;
  platform::RuntimeError remove(const std::string& path) override;
  platform::RuntimeError rename(const std::string& from, const std::string& to) override;
  // A fault of failOpen(path) strikes the replacement of path too.
  platform::RuntimeError replace(const std::string& path, platform::Durability durability,
                                 std::unique_ptr<platform::Replacement>& file) override;

  // Failure injection; every fault holds until cleared with clearFaults().
  void failOpen(const std::string& path, platform::RuntimeError code) { openFaults_[path] = code; }
  // The commit of a replacement of `path` fails (the temporary is removed).
  void failCommit(const std::string& path, platform::RuntimeError code) { commitFaults_[path] = code; }
  void failWrite(WriteFault fault) { writeFaults_.push_back(std::move(fault)); }
  void failRead(const std::string& path, platform::RuntimeError code) { readFaults_[path] = code; }
  void failClose(const std::string& path, platform::RuntimeError code) { closeFaults_[path] = code; }
  void failRemove(const std::string& path, platform::RuntimeError code) { removeFaults_[path] = code; }
  void failRename(const std::string& from, platform::RuntimeError code) { renameFaults_[from] = code; }
  void clearFaults();

  bool exists(const std::string& path) const { return files.count(path) != 0; }
  // The paths of the temporaries of replacements (committed or not) that
  // are still there.
  std::vector<std::string> temporaries() const;
  // The content of a file, or "" when it does not exist.
  std::string content(const std::string& path) const;
  // How many recorded operations of a kind there were (on `path`, or on any
  // path when it is empty).
  std::size_t count(FileEvent::Kind kind, const std::string& path = {}) const;
  // Files opened and not yet closed.
  std::size_t openFiles() const { return openNow_; }

  // The files by path, freely set and read by tests.
  std::map<std::string, std::string> files;
  // Every operation, in order.
  std::vector<FileEvent> events;

 private:
  class MemoryFile;
  friend class MemoryFile;
  class MemoryReplacement;
  friend class MemoryReplacement;
  platform::RuntimeError writeFaultFor(const std::string& path);

  std::map<std::string, platform::RuntimeError> openFaults_, readFaults_, closeFaults_, removeFaults_, renameFaults_,
      commitFaults_;
  std::vector<WriteFault> writeFaults_;
  std::map<std::string, int> writesByPath_;
  int writesInAll_ = 0;
  std::size_t openNow_ = 0;
  int temporariesMade_ = 0;
};

}  // namespace travex::testing
