// The command line and the text the program writes to it.
#pragma once

#include <ostream>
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

// Standard output and error for UTF-8 text. On Windows a console gets the
// text as UTF-16 (WriteConsoleW), so that accents show right whatever its
// code page; a file or a pipe gets the UTF-8 bytes. Elsewhere these are
// std::cout and std::cerr.
std::ostream& standardOutput();
std::ostream& standardError();

}  // namespace travex::platform
