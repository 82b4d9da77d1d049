/*
 * Files live as strings in the `files` map; a handle keeps only a path and a position and looks
 * the content up anew at each read or write. Opens, writes, removes and renames settle their
 * result first, from injected faults and their own checks, change the stored bytes only when it is
 * `none`, and then record an event with it. Handles and replacements hold a reference to the file
 * system and lower its open count when they end, so it has to outlive them.
 */
#include "tests/support/memory_file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace travex::testing {

using platform::OpenMode;
using code = platform::RuntimeError;

// An open file: one position for reading and writing, like a file handle.
// Writing to a file opened for reading, or using a closed file, is refused
// with "Bad file name or number".
class MemoryFileSystem::MemoryFile : public platform::File {
 public:
  // `created`: a test-open made the file, and the close removes it again.
  MemoryFile(MemoryFileSystem& fs, std::string path, OpenMode mode, bool created = false)
      : fs_(fs), path_(std::move(path)), mode_(mode), created_(created) {}

  // A handle dropped without close() still lowers the open count and removes a file made by a
  // test-open, but records no close event and meets no close fault.
  ~MemoryFile() override {
    if (open_) {
      --fs_.openNow_;
      if (created_) fs_.files.erase(path_);
    }
  }

  platform::RuntimeError write(std::string_view bytes) override {
    platform::RuntimeError result = code::none;
    if (!open_ || mode_ == OpenMode::read) {
      result = code::badFileNameOrNumber;
    } else {
      // Only a write the handle permits reaches the counters, so a refused one does not use up a
      // place in the Nth-write count.
      result = fs_.writeFaultFor(path_);
    }
    if (result == code::none) {
      std::string& content = fs_.files[path_];
      // Growing first gives replace() a full range to overwrite. With "abc" and position 2,
      // writing "XYZ" grows the content to 5 bytes and leaves "abXYZ"; with "abcdef", writing "XY"
      // there gives "abXYef", the tail kept.
      if (content.size() < position_ + bytes.size()) content.resize(position_ + bytes.size());
      content.replace(position_, bytes.size(), bytes);
      position_ += bytes.size();
    }
    fs_.events.push_back({FileEvent::Kind::write, path_, mode_, std::string(bytes), {}, result});
    return result;
  }

  platform::RuntimeError read(char* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    platform::RuntimeError result = code::none;
    if (!open_ || mode_ == OpenMode::write) {
      result = code::badFileNameOrNumber;
    } else if (auto fault = fs_.readFaults_.find(path_); fault != fs_.readFaults_.end()) {
      result = fault->second;
    } else {
      const std::string& content = fs_.files[path_];
      if (position_ < content.size()) {
        got = std::min(capacity, content.size() - position_);
        std::memcpy(buffer, content.data() + position_, got);
        position_ += got;
      }
    }
    fs_.events.push_back({FileEvent::Kind::read, path_, mode_, {}, {}, result});
    return result;
  }

  // A close fault is reported, yet the handle is closed all the same: the count falls, a
  // test-opened file goes, and a second close() gives badFileNameOrNumber.
  platform::RuntimeError close() override {
    platform::RuntimeError result = code::none;
    if (!open_) {
      result = code::badFileNameOrNumber;
    } else {
      open_ = false;
      --fs_.openNow_;
      if (auto fault = fs_.closeFaults_.find(path_); fault != fs_.closeFaults_.end()) result = fault->second;
      if (created_) fs_.files.erase(path_);
    }
    fs_.events.push_back({FileEvent::Kind::close, path_, mode_, {}, {}, result});
    return result;
  }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
  OpenMode mode_;
  bool created_;
  std::size_t position_ = 0;
  bool open_ = true;
};

// Gathers the new content in the temporary and touches the final name only in a commit that
// succeeds. `done_` marks the end by commit or abandon; after it, writes and commits are refused
// and a further abandon() does nothing.
class MemoryFileSystem::MemoryReplacement : public platform::Replacement {
 public:
  MemoryReplacement(MemoryFileSystem& fs, std::string path, std::string temporary)
      : fs_(fs), path_(std::move(path)), temporary_(std::move(temporary)) {
    ++fs_.openNow_;
  }
  ~MemoryReplacement() override { abandon(); }

  platform::RuntimeError write(std::string_view bytes) override {
    const platform::RuntimeError result = done_ ? code::badFileNameOrNumber : fs_.writeFaultFor(path_);
    if (result == code::none) fs_.files[temporary_].append(bytes);
    fs_.events.push_back({FileEvent::Kind::write, path_, OpenMode::write, std::string(bytes), temporary_, result});
    return result;
  }
  platform::RuntimeError commit() override {
    if (done_) return code::badFileNameOrNumber;
    platform::RuntimeError result = code::none;
    if (auto fault = fs_.commitFaults_.find(path_); fault != fs_.commitFaults_.end()) result = fault->second;
    // The commit is recorded before its outcome is carried out, so a failed one leaves a commit
    // event followed by an abandon event, and the old file under the final name stays as it was.
    fs_.events.push_back({FileEvent::Kind::commit, path_, OpenMode::write, {}, temporary_, result});
    if (result != code::none) {
      abandon();
      return result;
    }
    finish();
    auto made = fs_.files.find(temporary_);
    // A temporary that a test has erased meanwhile commits as an empty file. Adding the final name
    // to a std::map leaves `made` valid for the check below.
    fs_.files[path_] = made == fs_.files.end() ? std::string() : std::move(made->second);
    if (made != fs_.files.end()) fs_.files.erase(temporary_);
    return code::none;
  }
  void abandon() override {
    if (done_) return;
    finish();
    fs_.files.erase(temporary_);
    fs_.events.push_back({FileEvent::Kind::abandon, path_, OpenMode::write, {}, temporary_, code::none});
  }

 private:
  void finish() {
    done_ = true;
    --fs_.openNow_;
  }

  MemoryFileSystem& fs_;
  std::string path_;
  std::string temporary_;
};

platform::RuntimeError MemoryFileSystem::open(const std::string& path, OpenMode mode,
                                              std::unique_ptr<platform::File>& file) {
  platform::RuntimeError result = code::none;
  // An injected fault goes before the checks, so it also strikes an empty path or a missing file.
  if (auto fault = openFaults_.find(path); fault != openFaults_.end()) {
    result = fault->second;
  } else if (path.empty()) {
    result = code::badFileName;
  } else if (mode == OpenMode::read && !exists(path)) {
    result = code::fileNotFound;
  }
  if (result == code::none) {
    // Asked before `files[path]` below adds the entry; afterwards the file would exist in any case
    // and the close would leave it behind.
    const bool created = mode == OpenMode::testReadWrite && !exists(path);
    if (mode == OpenMode::write) {
      files[path].clear();
    } else {
      files[path];  // created empty when missing
    }
    file = std::make_unique<MemoryFile>(*this, path, mode, created);
    ++openNow_;
  }
  events.push_back({FileEvent::Kind::open, path, mode, {}, {}, result});
  return result;
}

platform::RuntimeError MemoryFileSystem::remove(const std::string& path) {
  platform::RuntimeError result = code::none;
  if (auto fault = removeFaults_.find(path); fault != removeFaults_.end()) {
    result = fault->second;
  } else if (files.erase(path) == 0) {
    result = code::fileNotFound;
  }
  events.push_back({FileEvent::Kind::remove, path, OpenMode::read, {}, {}, result});
  return result;
}

platform::RuntimeError MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  platform::RuntimeError result = code::none;
  if (auto fault = renameFaults_.find(from); fault != renameFaults_.end()) {
    result = fault->second;
  } else if (auto found = files.find(from); found == files.end()) {
    result = code::fileNotFound;
  } else {
    // Taking the content out and erasing the source before storing keeps the file when both names
    // are equal. An existing target is overwritten.
    std::string content = std::move(found->second);
    files.erase(found);
    files[to] = std::move(content);
  }
  events.push_back({FileEvent::Kind::rename, from, OpenMode::read, {}, to, result});
  return result;
}

platform::RuntimeError MemoryFileSystem::replace(const std::string& path, platform::Durability durability,
                              std::unique_ptr<platform::Replacement>& file) {
  platform::RuntimeError result = code::none;
  std::string temporary;
  if (auto fault = openFaults_.find(path); fault != openFaults_.end()) {
    result = fault->second;
  } else if (path.empty()) {
    result = code::badFileName;
  } else {
    // For "out/PLAN" the folder is "out/" and the first temporary "out/.PLAN.000001.tmp"; a path
    // without a slash has an empty folder. The counter is shared by all paths of this file system.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    do {
      char count[16];
      std::snprintf(count, sizeof count, "%06d", ++temporariesMade_ % 1000000);
      temporary = folder + "." + name + "." + count + ".tmp";
    } while (exists(temporary));
    files[temporary];
    file = std::make_unique<MemoryReplacement>(*this, path, temporary);
  }
  FileEvent event{FileEvent::Kind::replace, path, OpenMode::write, {}, temporary, result};
  event.durability = durability;
  events.push_back(std::move(event));
  return result;
}

std::vector<std::string> MemoryFileSystem::temporaries() const {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : files) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.starts_with('.') && name.ends_with(".tmp")) found.push_back(path);
  }
  return found;
}

// The write counters run on: after three writes, a new fault for any path with nth 1 and no
// `onward` strikes nothing, while nth 4 strikes the next write.
void MemoryFileSystem::clearFaults() {
  openFaults_.clear();
  readFaults_.clear();
  closeFaults_.clear();
  removeFaults_.clear();
  renameFaults_.clear();
  commitFaults_.clear();
  writeFaults_.clear();
}

std::string MemoryFileSystem::content(const std::string& path) const {
  auto found = files.find(path);
  return found == files.end() ? std::string() : found->second;
}

std::size_t MemoryFileSystem::count(FileEvent::Kind kind, const std::string& path) const {
  return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [&](const FileEvent& event) {
    return event.kind == kind && (path.empty() || event.path == path);
  }));
}

// Counts this write and returns the code of the first fault that strikes it.
platform::RuntimeError MemoryFileSystem::writeFaultFor(const std::string& path) {
  // Both counts advance at each call, failed writes included, so with nth 2 and no `onward` the
  // second write fails and its retry, the third, goes through. A first write to B after one to A
  // is number 2 in all but number 1 on its path.
  const int inAll = ++writesInAll_;
  const int onPath = ++writesByPath_[path];
  for (const WriteFault& fault : writeFaults_) {
    if (!fault.path.empty() && fault.path != path) continue;
    const int nth = fault.path.empty() ? inAll : onPath;
    if (nth == fault.nth || (fault.onward && nth > fault.nth)) return fault.code;
  }
  return code::none;
}

}  // namespace travex::testing
