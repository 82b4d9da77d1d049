// The file layer on the real file system: open modes, and real failures
// turned into the program's run-time codes.
#include "platform/real_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/system_clock.h"
#include "tests/support/temp_dir.h"

namespace travex::platform {
namespace {

namespace code = runtimeError;
namespace fs = std::filesystem;

// Drives the real file layer against a temporary directory and checks both the return codes and
// what is left on disk. Tests plant and read back files through dir, act through files, and
// compare results as plain ints, with 0 for success. The open handle is shared through the file
// member, which openAt clears before each new open. The size-limit test works in a forked child,
// because it changes settings of the whole process. The last test needs no files and checks only
// the clock.
class RealFileSystemTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir / name; }
  std::string slurp(const std::string& name) const { return dir.read(name); }
  void plant(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }
  // Clearing the handle first closes the former file and leaves null behind, so a failed open can
  // be told by file staying null.
  int openAt(const std::string& name, OpenMode mode) {
    file.reset();
    return files.open(path(name), mode, file);
  }

  // Members are destroyed in reverse order, so file closes its descriptor before dir goes.
  testing::TempDir dir;
  RealFileSystem files;
  std::unique_ptr<File> file;
};

TEST_F(RealFileSystemTest, WriteCreatesOrEmptiesAndReadGivesTheBytesBack) {
  plant("A.cad", "old content, longer");
  ASSERT_EQ(openAt("A.cad", OpenMode::write), 0);
  EXPECT_EQ(file->write("2,1,"), 0);
  // The explicit length keeps the NUL; built from the literal alone, the string would be empty.
  EXPECT_EQ(file->write(std::string("\0\xff", 2)), 0);
  EXPECT_EQ(file->close(), 0);
  EXPECT_EQ(slurp("A.cad"), std::string("2,1,\0\xff", 6));

  ASSERT_EQ(openAt("A.cad", OpenMode::read), 0);
  std::string back;
  // Smaller than the six bytes on purpose: the reads give 4, then 2, then 0, which marks the end.
  char buffer[4];
  std::size_t got = 0;
  while (file->read(buffer, sizeof buffer, got) == 0 && got > 0) back.append(buffer, got);
  EXPECT_EQ(back, std::string("2,1,\0\xff", 6));
  EXPECT_EQ(file->write("x"), code::badFileNameOrNumber);  // opened for reading
  EXPECT_EQ(file->close(), 0);
  EXPECT_EQ(file->close(), code::badFileNameOrNumber);
}

TEST_F(RealFileSystemTest, BinaryModeCreatesAMissingFileAndKeepsAnExistingOne) {
  ASSERT_EQ(openAt("NEW.DXB", OpenMode::readWriteBinary), 0);
  EXPECT_EQ(file->close(), 0);
  EXPECT_TRUE(fs::exists(path("NEW.DXB")));
  EXPECT_EQ(fs::file_size(path("NEW.DXB")), 0u);

  plant("OLD.DXB", "123456");
  ASSERT_EQ(openAt("OLD.DXB", OpenMode::readWriteBinary), 0);
  // Reading and writing share one file position: after one byte is read, "ab" replaces bytes 1 and
  // 2 and the rest stays.
  char first;
  std::size_t got = 0;
  EXPECT_EQ(file->read(&first, 1, got), 0);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(file->write("ab"), 0);
  EXPECT_EQ(file->close(), 0);
  EXPECT_EQ(slurp("OLD.DXB"), "1ab456");
}

TEST_F(RealFileSystemTest, RealFailuresGiveTheirCodes) {
  plant("file", "x");
  fs::create_directory(path("folder"));
  // In "file/P.cad" a plain file stands where a folder should, which fails with ENOTDIR rather
  // than ENOENT and so bypasses missingFileCode. The 300-letter name exceeds the usual limit of
  // 255 bytes for one name.
  const struct {
    std::string name;
    OpenMode mode;
    int code;
  } cases[] = {
      {"missing.cad", OpenMode::read, code::fileNotFound},
      {"nofolder/P.cad", OpenMode::read, code::pathNotFound},
      {"nofolder/P.cad", OpenMode::write, code::pathNotFound},
      {"nofolder/P.DXB", OpenMode::readWriteBinary, code::pathNotFound},
      {"file/P.cad", OpenMode::write, code::pathNotFound},
      {"folder", OpenMode::read, code::pathFileAccess},
      {"folder", OpenMode::write, code::pathFileAccess},
      {"folder", OpenMode::readWriteBinary, code::pathFileAccess},
      {std::string(300, 'N'), OpenMode::write, code::badFileName},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(openAt(c.name, c.mode), c.code) << c.name;
    EXPECT_EQ(file, nullptr) << c.name;
  }
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(openAt("pipe", OpenMode::read), code::pathFileAccess);  // refused, not waited on
  EXPECT_EQ(files.open("/dev/zero", OpenMode::read, file), code::pathFileAccess);
  EXPECT_EQ(files.open("", OpenMode::write, file), code::badFileName);
  // Cut at the NUL, this name would create "a", hence the check after it.
  EXPECT_EQ(files.open(std::string("a\0b", 3), OpenMode::write, file), code::badFileName);
  EXPECT_FALSE(fs::exists(path("a")));
}

TEST_F(RealFileSystemTest, FileSizeLimitWhileWritingIsDiskFull) {
  const std::string target = path("BIG.DXF");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RealFileSystem childFiles;  // ignores SIGXFSZ
    // The first 64 bytes fit. Of the second block 36 are written, and the retry for the other 28
    // fails, which write returns as its code.
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
    std::unique_ptr<File> big;
    if (childFiles.open(target, OpenMode::write, big) != 0) ::_exit(2);
    const std::string block(64, 'L');
    int first = big->write(block);
    int second = big->write(block);
    big->close();
    ::_exit(first == 0 ? second : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), code::diskFull);
}

TEST_F(RealFileSystemTest, RemoveAndRename) {
  plant("A", "a");
  plant("B", "b");
  EXPECT_EQ(files.rename(path("A"), path("B")), 0);
  EXPECT_EQ(slurp("B"), "a");
  EXPECT_FALSE(fs::exists(path("A")));
  EXPECT_EQ(files.rename(path("A"), path("B")), code::fileNotFound);
  // The source exists here, so the missing folder of the target decides the code.
  EXPECT_EQ(files.rename(path("B"), path("nofolder/B")), code::pathNotFound);
  EXPECT_EQ(files.remove(path("B")), 0);
  EXPECT_EQ(files.remove(path("B")), code::fileNotFound);
  EXPECT_EQ(files.remove(path("nofolder/B")), code::pathNotFound);
}

TEST_F(RealFileSystemTest, UnfinishedFilesAreThoseOpenForWritingNotYetClosed) {
  std::unique_ptr<File> done, reading, writing, binary;
  plant("IN.cad", "x");
  ASSERT_EQ(files.open(path("DONE.DXF"), OpenMode::write, done), 0);
  EXPECT_EQ(done->close(), 0);
  ASSERT_EQ(files.open(path("IN.cad"), OpenMode::read, reading), 0);
  ASSERT_EQ(files.open(path("HALF.DXF"), OpenMode::write, writing), 0);
  ASSERT_EQ(files.open(path("HALF.DXB"), OpenMode::readWriteBinary, binary), 0);
  // Unlinking takes away only the names; the descriptors stay valid until their handles close
  // them.
  removeUnfinishedFiles();
  EXPECT_TRUE(fs::exists(path("DONE.DXF")));
  EXPECT_TRUE(fs::exists(path("IN.cad")));
  EXPECT_FALSE(fs::exists(path("HALF.DXF")));
  EXPECT_FALSE(fs::exists(path("HALF.DXB")));
}

TEST(SystemClock, RunsForwardInFractionsOfASecond) {
  SystemClock clock;
  const double start = clock.now();
  // Spins until the clock ticks; one that counted whole seconds would jump by 1 and break the
  // upper bound.
  double later = start;
  while (later == start) later = clock.now();
  EXPECT_GT(later, start);
  EXPECT_LT(later - start, 0.5);
}

}  // namespace
}  // namespace travex::platform
