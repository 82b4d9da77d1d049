// A file of the source tree, as the tests that compare the documents with
// the programs read it.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace travex::e2e {

// The file at `path` under the source tree, whole ("" when it cannot be
// read).
inline std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(TRAVEX_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace travex::e2e
