// The beam data file on the host's file system, with real faults.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datafile/beam_file.h"
#include "tests/support/test_beams.h"
#include "platform/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

using code = platform::RuntimeError;
using testing::largest;
using testing::pontoon;
using testing::pontoonFile;

// Gives each test its own temporary folder, the real file system and fresh records. Failures
// arrive in reported through recorder, so a test can check both the codes and how many times they
// were given.
class BeamFileOnDisk : public ::testing::Test {
 protected:
  // The name as the user types it, in the temporary folder.
  std::string typed(const std::string& name) const { return folder.path().string() + "\\" + name; }
  // Lists folders and files at every depth by relative path. Sorting is needed because directory
  // iteration has no set order; comparing the whole list also exposes a temporary file left behind
  // by a recording.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
      found.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
    std::sort(found.begin(), found.end());
    return found;
  }

  testing::TempDir folder;
  platform::RealFileSystem files;
  std::vector<platform::RuntimeError> reported;
  platform::FileErrorReporter recorder = [this](platform::RuntimeError c) { reported.push_back(c); };
  std::unique_ptr<Records> got = std::make_unique<Records>();
};

TEST_F(BeamFileOnDisk, RecordsAndReadsBackInAFolder) {
  std::filesystem::create_directory(folder.path() / "DATI");
  const auto largestBeam = largest();
  writeBeamFile(typed("DATI\\GRANDE"), largestBeam->beam, largestBeam->options, files, recorder);
  writeBeamFile(typed("DATI\\PONTE1"), pontoon()->beam, pontoon()->options, files, recorder);
  writeBeamFile(typed("DATI\\PONTE1"), pontoon()->beam, pontoon()->options, files, recorder);  // over it
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(folder.read("DATI/PONTE1.cad"), pontoonFile);
  EXPECT_EQ(names(), (std::vector<std::string>{"DATI", "DATI/GRANDE.cad", "DATI/PONTE1.cad"}));
  readBeamFile(typed("DATI\\GRANDE"), got->beam, got->options, files, recorder);
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(got->beam.mdText == largestBeam->beam.mdText);
  EXPECT_TRUE(got->beam.md == largestBeam->beam.md);
}

TEST_F(BeamFileOnDisk, AMissingFileIsFileNotFound) {
  readBeamFile(typed("MANCA"), got->beam, got->options, files, recorder);
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::fileNotFound});
  // When the open fails no field is read, so the records keep their starting values.
  EXPECT_EQ(got->options.shearWanted, "S");
  EXPECT_EQ(got->beam.spanCountText, "");
}

TEST_F(BeamFileOnDisk, AMissingFolderIsPathNotFound) {
  readBeamFile(typed("NESSUNA\\PONTE1"), got->beam, got->options, files, recorder);
  // Recording does not create the missing folder: it fails like the reading, which gives the
  // second code.
  writeBeamFile(typed("NESSUNA\\PONTE1"), pontoon()->beam, pontoon()->options, files, recorder);
  EXPECT_EQ(reported, (std::vector<platform::RuntimeError>{code::pathNotFound, code::pathNotFound}));
  EXPECT_TRUE(names().empty());
}

// A file-size limit gives a real "no space" failure while the new file is
// written: the old one stays whole and nothing else is left behind.
TEST_F(BeamFileOnDisk, AFullDiskLeavesTheOldRecordingWhole) {
  folder.write("TRAVE.cad", pontoonFile);
  const std::string name = typed("TRAVE");
  // The size limit holds for a whole process, so it is set in a child, and the test process can go
  // on writing freely.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has its own copy of memory, so its codes reach the parent only as an exit status. It
  // leaves by _exit, which runs no destructors, so the fixture is torn down once, by the parent.
  if (child == 0) {
    // In bytes. The largest beam has 6551 commas alone, so its file cannot fit, while the old file
    // was written before the limit.
    const rlimit limit{2000, 2000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    platform::RealFileSystem disk;
    std::vector<platform::RuntimeError> codes;
    const auto beam = largest();
    writeBeamFile(name, beam->beam, beam->options, disk, [&codes](platform::RuntimeError c) { codes.push_back(c); });
    ::_exit(codes == std::vector<platform::RuntimeError>{code::diskFull} ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Passing the limit can also raise SIGXFSZ, which by default kills the process; a child ended by
  // a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the recording did not report one \"Disk full\"";
  EXPECT_EQ(folder.read("TRAVE.cad"), pontoonFile);
  EXPECT_EQ(names(), std::vector<std::string>{"TRAVE.cad"});
}

}  // namespace
}  // namespace travex
