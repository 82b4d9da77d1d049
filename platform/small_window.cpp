/*
 * Wraps the message greedily at spaces, adds the present size, then cuts the result to the width
 * and last to the rows.
 */
#include "platform/small_window.h"

#include <algorithm>

namespace travex::platform {

std::vector<std::string> tooSmallLines(int columns, int rows) {
  std::vector<std::string> lines;
  if (columns <= 0 || rows <= 0) return lines;
  const std::string text = tooSmallMessage;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    // The 1 is the joining space: at 30 columns the first three words take 24, and "servono" would
    // make 32, so it starts a new line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    i = end + 1;
  }
  lines.push_back(line);
  lines.push_back("(ora " + std::to_string(columns) + " x " + std::to_string(rows) + ")");
  // A word wider than the window stays whole until this cut; at 5 columns "Finestra" becomes
  // "Fines".
  for (std::string& l : lines) l.resize(std::min(l.size(), static_cast<std::size_t>(columns)));
  if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

}  // namespace travex::platform
