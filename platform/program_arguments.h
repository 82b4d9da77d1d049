// The command line and the text the program writes to it.
#pragma once

#include <string>
#include <vector>

namespace travex::platform {

// The arguments after the program's name, as UTF-8 (on Windows taken from
// the wide command line, so that names with accents arrive whole).
std::vector<std::string> programArguments(int argc, char** argv);

// The files a name with wildcards stands for. On Windows, where cmd.exe
// passes "*.cad" on unexpanded, "*" and "?" in the last part of the name
// are expanded to the matching files, sorted, each with the folder as typed;
// elsewhere the shell has done it already. A name without wildcards, or one
// that matches nothing, comes back as it is.
std::vector<std::string> matchingFiles(const std::string& name);

// Standard output and error take UTF-8 text for as long as the object
// lives: on Windows the console's output code page is set to UTF-8 and the
// user's comes back afterwards; elsewhere there is nothing to do.
class Utf8Output {
 public:
  Utf8Output();
  ~Utf8Output();
  Utf8Output(const Utf8Output&) = delete;
  Utf8Output& operator=(const Utf8Output&) = delete;

 private:
  unsigned previous_ = 0;
};

}  // namespace travex::platform
