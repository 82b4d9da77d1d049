// The run-time error code of a Windows system error code, by its standard
// meaning; the same rules as runtimeErrorFromErrno on POSIX systems.
#pragma once

#include <cstdint>

#include "platform/file_system.h"

namespace travex::platform {

// file not found 53; path, drive or network name not found 76; a name the
// file system refuses 64; access denied, sharing or lock violation, write
// protected, a folder where a file is wanted 75; disk full or quota 61;
// no medium or device 71; too many open files 67; a bad handle 52; end of
// file 62; anything else 57.
RuntimeError runtimeErrorFromWindowsError(std::uint32_t error);

}  // namespace travex::platform
