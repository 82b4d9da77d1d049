/*
 * Carries whole sheets between memory and the file layer, handing each failure back as a run-time
 * code. Reading gathers blocks until the end, an error or a size past the limit; writing fills a
 * replacement that takes the old file's place only at the commit.
 */
#include "spreadsheet/sheet_file.h"

#include <memory>

namespace travex::spreadsheet {

using code = platform::RuntimeError;

platform::RuntimeError readSheetFile(const std::string& path, platform::FileSystem& files, std::string& bytes,
                                     std::size_t limit) {
  bytes.clear();
  std::unique_ptr<platform::File> file;
  code failed = files.open(path, platform::OpenMode::read, file);
  if (failed == code::none && file == nullptr) failed = code::deviceIo;
  if (failed != code::none) return failed;
  char buffer[4096];
  for (;;) {
    std::size_t got = 0;
    failed = file->read(buffer, sizeof buffer, got);
    if (failed != code::none || got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > limit) {
      // With a limit of 5000, the second full block makes 8192 bytes, cut here to 5001.
      bytes.resize(limit + 1);
      break;
    }
  }
  // Closed even after a failed read, whose code then goes before that of the close.
  const code closed = file->close();
  return failed != code::none ? failed : closed;
}

platform::RuntimeError writeSheetFile(const std::string& path, std::string_view bytes, platform::FileSystem& files,
                                      platform::Durability durability) {
  std::unique_ptr<platform::Replacement> file;
  code failed = files.replace(path, durability, file);
  if (failed == code::none && file == nullptr) failed = code::deviceIo;
  if (failed != code::none) return failed;
  failed = file->write(bytes);
  if (failed != code::none) {
    file->abandon();
    return failed;
  }
  return file->commit();
}

}  // namespace travex::spreadsheet
