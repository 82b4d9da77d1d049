// A sheet's file, through the file layer: read whole (up to a bound, so
// that a huge file is refused, never held), and written in one step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace travex::spreadsheet {

// Reads the file at `path` into `bytes`, at most `limit` + 1 bytes (one more
// than a sheet may have, so that a longer file is seen as such). Returns
// none or the run-time code of the failure.
platform::RuntimeError readSheetFile(const std::string& path, platform::FileSystem& files, std::string& bytes,
                                     std::size_t limit);

// Puts `bytes` in the place of the file at `path` in one step: the old file
// stays as it was unless the whole new one is written. Returns none or the
// run-time code of the failure.
platform::RuntimeError writeSheetFile(const std::string& path, std::string_view bytes, platform::FileSystem& files,
                                      platform::Durability durability);

}  // namespace travex::spreadsheet
