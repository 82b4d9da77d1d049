// What a console window smaller than the 80 x 25 screen shows instead of
// it, the same on every system: the message word by word on as many lines
// as the width needs, then the present size on a line of its own.
#pragma once

#include <string>
#include <vector>

namespace travex::platform {

inline constexpr const char* tooSmallMessage =
    "Finestra troppo piccola: servono 80 x 25 caratteri. Allargare la finestra o premere Ctrl-C per uscire";

// The lines, from the top, for a window of `columns` x `rows`; none longer
// than the width, no more than the rows.
std::vector<std::string> tooSmallLines(int columns, int rows);

}  // namespace travex::platform
