// The file layer on the host's file system.
#pragma once

#include "platform/file_system.h"

namespace travex::platform {

class RealFileSystem : public FileSystem {
 public:
  // Makes a file-size limit a failed write ("Disk full") instead of a signal
  // that ends the program: SIGXFSZ is ignored from here on.
  RealFileSystem();

  int open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
};

// Removes every file opened for writing through RealFileSystem and not yet
// closed, so that a program stopped by a signal leaves no half-written file
// that looks complete. Async-signal-safe.
void removeUnfinishedFiles() noexcept;

}  // namespace travex::platform
