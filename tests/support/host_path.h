// How a name typed in a folder reaches the file layer on the host: the
// typed "\" stays on Windows and becomes "/" elsewhere.
#pragma once

#include <string>

namespace travex::testing {

#if defined(_WIN32)
inline constexpr char hostSeparator = '\\';
#else
inline constexpr char hostSeparator = '/';
#endif

inline std::string inFolder(const std::string& folder, const std::string& name) {
  return folder + hostSeparator + name;
}

}  // namespace travex::testing
