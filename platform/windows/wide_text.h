// UTF-8 inside the program, UTF-16 to the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace travex::platform {

// Nothing when `utf8` is not valid UTF-8 or holds a NUL.
std::optional<std::wstring> utf8ToWide(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string wideToUtf8(std::wstring_view wide);

}  // namespace travex::platform
