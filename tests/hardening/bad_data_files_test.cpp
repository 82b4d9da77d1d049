// Beam data files that no recording of the program makes: counts past the
// tables, texts longer than every field, numbers that are not numbers, a
// quote that never closes, bytes of no format, and a good file cut at every
// byte. Read by the screens' reader and drawn by both programs' batch
// drawing: nothing
// is stored outside the tables or beyond a field, nothing crashes.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <ostream>

#include "apps/batch.h"
#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "tests/hardening/invariants.h"
#include "tests/hardening/test_files.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_dir.h"

namespace travex::hardening {
namespace {

struct BadFile {
  const char* name;
  std::string bytes;
};
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

// A file kept in the fuzzers' corpus.
std::string corpusFile(const std::string& name) {
  std::ifstream in(std::string(TRAVEX_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

std::vector<BadFile> badFiles() {
  std::string longText(60, '7');
  return {
      {"counts_past_the_tables", dataFile("25", "99", 25, 99, "3", "100", "100", "TROPPI", "S")},
      {"texts_longer_than_every_field",
       dataFile("19", "57", 19, 57, longText, longText, longText, std::string(80, 'N'), longText)},
      {"negative_counts", dataFile("-1", "-57", 0, 0, "1", "1", "1", "NEG", "N")},
      {"fractional_counts", dataFile("2.5", "1.5", 2, 1, "3", "100", "100", "FRAZ", "S")},
      {"huge_counts", dataFile("1E+30", "3E+38", 19, 57, "1", "1", "1", "ENORME", "S")},
      {"numbers_that_are_not", dataFile("2", "1", 2, 1, "1.2.3", "--5", "E+", "NUMERI", "S")},
      {"quote_that_never_closes", " 2 ,2, 1 ,1, 5 ,\"5,5,"},
      {"no_format_at_all", std::string("\x00\xff\r\n,,,\r\r\n\x1a garbage \"", 20)},
      {"empty", ""},
      {"commas_only", std::string(500, ',')},
      // Load conditions 2 to 5 of one long span with Q = 1E+38, a valid
      // single: a mutant that once made the drawing, split across workers,
      // hand an empty run without a store to the file (a null pointer to
      // memcpy under the sanitizers) and leave those conditions out.
      {"loads_too_large_to_draw", corpusFile("loads_too_large_to_draw.cad")},
  };
}

class BadDataFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadDataFiles, ReadingStoresNothingBeyondTablesOrFields) {
  testing::MemoryFileSystem files;
  files.files["BAD.cad"] = GetParam().bytes;
  auto records = std::make_unique<Records>();
  std::vector<platform::RuntimeError> errors;
  readBeamFile("BAD", records->beam, records->options, files,
               [&errors](platform::RuntimeError code) { errors.push_back(code); });
  EntryLayout widest = dxbEdition().layout;  // the wider of the two editions' fields
  EXPECT_EQ(heldTextFault(*records, widest), "");
  EXPECT_EQ(records->options.hatched, "S") << "hatching is never read from a file";
  EXPECT_EQ(files.openFiles(), 0u);
}

TEST_P(BadDataFiles, BatchDrawingRefusesOrDrawsButNeverFails) {
  testing::TempDir folder;
  folder.write("BAD.cad", GetParam().bytes);
  for (const char* binary : {TRAVEX_DXF_BINARY, TRAVEX_DXB_BINARY}) {
    std::string command = "cd '" + folder.path().string() + "' && '" + binary + "' BAD.cad >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << binary << " ended by a signal\n" << folder.read("err.txt");
    int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == batchStatus::allDrawn || code == batchStatus::someFailed) << binary << " status " << code;
    if (code == batchStatus::someFailed) {
      EXPECT_NE(folder.read("err.txt"), "") << "a failure without a message";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Recorded, BadDataFiles, ::testing::ValuesIn(badFiles()),
                         [](const auto& test) { return std::string(test.param.name); });

// A good recording cut after every byte: each is read without a crash and
// without a text too long.
TEST(CutDataFile, EveryCutIsReadWithinItsFields) {
  std::string whole = dataFile("2", "2", 2, 2, "5", "-250", "100", "TAGLIO", "S");
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE("the file cut after " + std::to_string(size) + " bytes: " + whole.substr(0, size));
    testing::MemoryFileSystem files;
    files.files["CUT.cad"] = whole.substr(0, size);
    auto records = std::make_unique<Records>();
    readBeamFile("CUT", records->beam, records->options, files, [](platform::RuntimeError) {});
    EXPECT_EQ(heldTextFault(*records, dxbEdition().layout), "");
  }
}

}  // namespace
}  // namespace travex::hardening
