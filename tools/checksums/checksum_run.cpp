// The checksum run: seeded random beams recorded as data files, read back as
// the screens read them, and drawn by both editions with and without
// hatching and the shear diagram. Prints the SHA-256 of every data file and
// drawing, one "digest  name" line each (the layout of sha256sum), so that a
// list kept in the repository shows any change of a single byte.
//
//   travex_checksums FOLDER            prints the list
//   travex_checksums FOLDER LIST [N]   compares with LIST, exit status 1 on a
//                                      difference; with N, only the first N
//                                      beams and their lines of LIST
//
// FOLDER is an empty scratch folder; every file is removed after hashing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "platform/real_file_system.h"
#include "tools/checksums/random_beams.h"
#include "tools/checksums/sha256.h"

namespace travex {
namespace {

class StillClock : public platform::Clock {
 public:
  double now() override { return 0; }
};

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr std::uint32_t allBeams = 400;

// Records, reads back and draws every beam; returns the list or, on a
// failure, an empty one and the reason in `fault`.
std::vector<std::string> checksumList(std::uint32_t beamCount, std::string& fault) {
  platform::RealFileSystem files;
  StillClock clock;
  std::vector<std::string> lines;
  const auto hashed = [&lines, &fault](const std::string& name) {
    if (!std::filesystem::exists(name)) {
      fault = name + " was not written";
      return;
    }
    lines.push_back(sha256Hex(fileBytes(name)) + "  " + name);
    std::filesystem::remove(name);
  };
  for (std::uint32_t seed = 1; seed <= beamCount && fault.empty(); ++seed) {
    const Records typed = randomBeams::randomBeam(seed);
    const std::string dataName = "T" + std::to_string(seed);
    platform::RuntimeError error = platform::RuntimeError::none;
    const platform::FileErrorReporter report = [&error](platform::RuntimeError code) {
      if (error == platform::RuntimeError::none) error = code;
    };
    writeBeamFile(dataName, typed.beam, typed.options, files, report);
    auto read = std::make_unique<Records>();
    readBeamFile(dataName, read->beam, read->options, files, report);
    read->options.hatched = typed.options.hatched;
    if (error != platform::RuntimeError::none) {
      fault = dataName + ".cad: run-time error " + std::to_string(platform::errorNumber(error));
      break;
    }
    hashed(dataName + ".cad");
    for (const Edition* edition : {&dxfEdition(), &dxbEdition()}) {
      DrawingOutput output{files, clock, report, nullptr};
      const DrawingResult result = edition->writeDrawing(read->beam, read->options, read->run, output);
      const std::string drawing = read->options.drawingName + std::string(edition->extension);
      if (error != platform::RuntimeError::none || !result.complete) {
        fault = drawing + ": not drawn (run-time error " + std::to_string(platform::errorNumber(error)) + ")";
        break;
      }
      hashed(drawing);
    }
  }
  return lines;
}

}  // namespace
}  // namespace travex

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: travex_checksums FOLDER [LIST [N]]\n";
    return 2;
  }
  const std::filesystem::path listPath = argc >= 3 ? std::filesystem::absolute(argv[2]) : std::filesystem::path();
  const std::uint32_t beams =
      argc == 4 ? static_cast<std::uint32_t>(std::stoul(argv[3])) : travex::allBeams;
  std::filesystem::create_directories(argv[1]);
  std::filesystem::current_path(argv[1]);
  std::string fault;
  const std::vector<std::string> lines = travex::checksumList(beams, fault);
  if (!fault.empty()) {
    std::cerr << "travex_checksums: " << fault << '\n';
    return 1;
  }
  if (argc == 2) {
    for (const std::string& line : lines) std::cout << line << '\n';
    return 0;
  }
  std::ifstream listFile(listPath);
  if (!listFile) {
    std::cerr << "travex_checksums: cannot read " << listPath.string() << '\n';
    return 2;
  }
  // Three files a beam: its data file and its two drawings.
  const std::size_t wanted = static_cast<std::size_t>(beams) * 3;
  std::vector<std::string> expected;
  for (std::string line; expected.size() < wanted && std::getline(listFile, line);) expected.push_back(line);
  int differences = 0;
  for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "(nothing)";
    const std::string want = i < expected.size() ? expected[i] : "(nothing)";
    if (got != want) {
      if (++differences <= 20) std::cerr << "expected " << want << "\n     got " << got << '\n';
    }
  }
  if (differences > 0) {
    std::cerr << "travex_checksums: " << differences << " of " << expected.size() << " files differ\n";
    return 1;
  }
  std::cout << "travex_checksums: " << lines.size() << " files byte for byte as listed\n";
  return 0;
}
