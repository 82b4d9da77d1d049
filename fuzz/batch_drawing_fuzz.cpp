// Any bytes as a beam data file drawn by batch drawing, in both editions
// in turn: the data file is read, checked and drawn (or refused) as the
// programs do it, every drawing byte encoded, under the sanitizers. A run
// ends with status 0 or 1, and 1 always with a message; a drawing called
// written is whole and well formed, holding exactly the segments the run
// says it wrote, and no file is left open; a refused or failed one leaves
// no drawing and no temporary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "apps/batch.h"
#include "apps/command_line.h"
#include "apps/editions.h"
#include "tests/support/drawing_readers.h"
#include "tests/support/memory_file_system.h"

namespace {

using namespace travex;

void require(bool holds) {
  if (!holds) std::abort();
}

class StillClock : public platform::Clock {
 public:
  double now() override { return 0; }
};

// A drawing that would pass this size is cut short by a full disk: the
// drawing runs to its refusal or its first writes, never to gigabytes.
constexpr int largestWrites = 4;  // stores of 1 MiB

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const Edition* edition : {&dxfEdition(), &dxbEdition()}) {
    travex::testing::MemoryFileSystem files;
    files.files["FUZZ.cad"] = bytes;
    files.failWrite({.nth = largestWrites + 1, .code = platform::RuntimeError::diskFull, .onward = true});
    StillClock clock;
    std::ostringstream out, err;
    const CommandLine line = parseCommandLine(*edition, {"-o", "DISEGNO", "FUZZ.cad"});
    const int status = runBatch(*edition, line, files, clock, out, err);
    require(status == batchStatus::allDrawn || status == batchStatus::someFailed);
    require(files.openFiles() == 0);
    require(files.temporaries().empty());
    const std::string drawingName = "DISEGNO" + std::string(edition->extension);
    const bool drawn = files.exists(drawingName);
    if (status == batchStatus::allDrawn) {
      require(drawn && err.str().empty() && out.str().find(" scritto, ") != std::string::npos);
      // Every segment counted is in the file, well formed: none left out.
      const std::string& drawing = files.files[drawingName];
      const travex::testing::DrawingCount read = edition == &dxfEdition() ? travex::testing::readDxfLines(drawing)
                                                                          : travex::testing::readDxbLines(drawing);
      require(read.fault.empty());
      require(out.str().find(" scritto, " + std::to_string(read.lines) + " segmenti") != std::string::npos);
    } else {
      require(!drawn && !err.str().empty() && out.str().empty());
    }
  }
  return 0;
}
