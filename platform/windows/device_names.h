// Windows opens a device, not a file, for a name whose last part is CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, or COM or LPT followed by a digit 0-9 or
// a superscript digit ¹, ² or ³ (any case, with or without an extension,
// with blanks before the dot), as its naming rules list them: such a name
// is refused as a bad file name instead.
#pragma once

#include <string_view>

namespace travex::platform {

// `path` as the file layer gets it, "\" or "/" between its parts.
bool namesReservedDevice(std::string_view path);

}  // namespace travex::platform
