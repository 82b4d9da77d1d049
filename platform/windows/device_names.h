// Windows opens a device, not a file, for a name whose last part is CON,
// PRN, AUX, NUL, COM1-COM9 or LPT1-LPT9 (any case, with or without an
// extension, with blanks before the dot): such a name is refused as a bad
// file name instead.
#pragma once

#include <string_view>

namespace travex::platform {

// `path` as the file layer gets it, "\" or "/" between its parts.
bool namesReservedDevice(std::string_view path);

}  // namespace travex::platform
