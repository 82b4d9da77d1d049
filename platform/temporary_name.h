// The names of the temporaries a replacement writes beside its final name,
// for both file layers: ".<final name>.<6 random characters>.tmp", hidden
// on POSIX and recognisable by the name it replaces, so that the temporary
// a killed program left behind is found and swept when that name is next
// written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace travex::platform {

// The number of random characters in a temporary's name.
inline constexpr std::size_t temporaryRandomCharacters = 6;

// A new temporary's name (no folder) for the file named `finalName` (no
// folder): different in every call and every run. `processNumber` (the
// process's own number) is mixed into the seed of the first call, beside
// the system's random device and the clocks, so that programs started at
// the same moment differ.
std::string temporaryNameFor(std::string_view finalName, std::uint64_t processNumber);

// Whether `name` (no folder) is one that temporaryNameFor gives for
// `finalName`: the same final name, six letters or digits, ".tmp".
bool isTemporaryNameFor(std::string_view name, std::string_view finalName);

}  // namespace travex::platform
