// The file layer on the host's file system.
#pragma once

#include "platform/file_system.h"

namespace travex::platform {

class RealFileSystem : public FileSystem {
 public:
  // Makes a file-size limit a failed write ("Disk full") instead of a signal
  // that ends the program: SIGXFSZ is ignored from here on.
  RealFileSystem();

  RuntimeError open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
  RuntimeError remove(const std::string& path) override;
  RuntimeError rename(const std::string& from, const std::string& to) override;
  RuntimeError replace(const std::string& path, Durability durability, std::unique_ptr<Replacement>& file) override;
};

// Removes every file opened for writing through RealFileSystem and not yet
// closed, the temporary of every replacement not yet committed or abandoned,
// and a file a test-open made and has not removed yet, so that a program
// stopped by a signal leaves no half-written file that looks complete and
// every old file as it was. Async-signal-safe.
void removeUnfinishedFiles() noexcept;

}  // namespace travex::platform
