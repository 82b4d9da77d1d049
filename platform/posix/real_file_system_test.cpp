// The file layer on the real file system: open modes, and real failures
// turned into the program's run-time codes.
#include "platform/real_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

#include "platform/system_clock.h"
#include "tests/support/temp_dir.h"

namespace travex::platform {
namespace {

using code = RuntimeError;
namespace fs = std::filesystem;

class RealFileSystemTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir / name; }
  std::string slurp(const std::string& name) const { return dir.read(name); }
  void plant(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }
  RuntimeError openAt(const std::string& name, OpenMode mode) {
    file.reset();
    return files.open(path(name), mode, file);
  }

  testing::TempDir dir;
  RealFileSystem files;
  std::unique_ptr<File> file;
};

TEST_F(RealFileSystemTest, WriteCreatesOrEmptiesAndReadGivesTheBytesBack) {
  plant("A.cad", "old content, longer");
  ASSERT_EQ(openAt("A.cad", OpenMode::write), code::none);
  EXPECT_EQ(file->write("2,1,"), code::none);
  EXPECT_EQ(file->write(std::string("\0\xff", 2)), code::none);
  EXPECT_EQ(file->close(), code::none);
  EXPECT_EQ(slurp("A.cad"), std::string("2,1,\0\xff", 6));

  ASSERT_EQ(openAt("A.cad", OpenMode::read), code::none);
  std::string back;
  char buffer[4];
  std::size_t got = 0;
  while (file->read(buffer, sizeof buffer, got) == code::none && got > 0) back.append(buffer, got);
  EXPECT_EQ(back, std::string("2,1,\0\xff", 6));
  EXPECT_EQ(file->write("x"), code::badFileNameOrNumber);  // opened for reading
  EXPECT_EQ(file->close(), code::none);
  EXPECT_EQ(file->close(), code::badFileNameOrNumber);
}

TEST_F(RealFileSystemTest, BinaryModeCreatesAMissingFileAndKeepsAnExistingOne) {
  ASSERT_EQ(openAt("NEW.DXB", OpenMode::readWriteBinary), code::none);
  EXPECT_EQ(file->close(), code::none);
  EXPECT_TRUE(fs::exists(path("NEW.DXB")));
  EXPECT_EQ(fs::file_size(path("NEW.DXB")), 0u);

  plant("OLD.DXB", "123456");
  ASSERT_EQ(openAt("OLD.DXB", OpenMode::readWriteBinary), code::none);
  char first;
  std::size_t got = 0;
  EXPECT_EQ(file->read(&first, 1, got), code::none);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(file->write("ab"), code::none);
  EXPECT_EQ(file->close(), code::none);
  EXPECT_EQ(slurp("OLD.DXB"), "1ab456");
}

TEST_F(RealFileSystemTest, RealFailuresGiveTheirCodes) {
  plant("file", "x");
  fs::create_directory(path("folder"));
  const struct {
    std::string name;
    OpenMode mode;
    RuntimeError code;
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
  EXPECT_EQ(files.open(std::string("a\0b", 3), OpenMode::write, file), code::badFileName);
  EXPECT_FALSE(fs::exists(path("a")));
}

TEST_F(RealFileSystemTest, FileSizeLimitWhileWritingIsDiskFull) {
  const std::string target = path("BIG.DXF");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RealFileSystem childFiles;  // ignores SIGXFSZ
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
    std::unique_ptr<File> big;
    if (childFiles.open(target, OpenMode::write, big) != code::none) ::_exit(2);
    const std::string block(64, 'L');
    const RuntimeError first = big->write(block);
    const RuntimeError second = big->write(block);
    big->close();
    ::_exit(first == code::none ? errorNumber(second) : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), errorNumber(code::diskFull));
}

TEST_F(RealFileSystemTest, RemoveAndRename) {
  plant("A", "a");
  plant("B", "b");
  EXPECT_EQ(files.rename(path("A"), path("B")), code::none);
  EXPECT_EQ(slurp("B"), "a");
  EXPECT_FALSE(fs::exists(path("A")));
  EXPECT_EQ(files.rename(path("A"), path("B")), code::fileNotFound);
  EXPECT_EQ(files.rename(path("B"), path("nofolder/B")), code::pathNotFound);
  EXPECT_EQ(files.remove(path("B")), code::none);
  EXPECT_EQ(files.remove(path("B")), code::fileNotFound);
  EXPECT_EQ(files.remove(path("nofolder/B")), code::pathNotFound);
}

TEST_F(RealFileSystemTest, UnfinishedFilesAreThoseOpenForWritingNotYetClosed) {
  std::unique_ptr<File> done, reading, writing, binary;
  plant("IN.cad", "x");
  ASSERT_EQ(files.open(path("DONE.DXF"), OpenMode::write, done), code::none);
  EXPECT_EQ(done->close(), code::none);
  ASSERT_EQ(files.open(path("IN.cad"), OpenMode::read, reading), code::none);
  ASSERT_EQ(files.open(path("HALF.DXF"), OpenMode::write, writing), code::none);
  ASSERT_EQ(files.open(path("HALF.DXB"), OpenMode::readWriteBinary, binary), code::none);
  removeUnfinishedFiles();
  EXPECT_TRUE(fs::exists(path("DONE.DXF")));
  EXPECT_TRUE(fs::exists(path("IN.cad")));
  EXPECT_FALSE(fs::exists(path("HALF.DXF")));
  EXPECT_FALSE(fs::exists(path("HALF.DXB")));
}

// One-step replacement: a temporary of its own beside the final name, put
// in place whole by the commit, gone when abandoned.
class Replacing : public RealFileSystemTest {
 protected:
  RuntimeError replaceAt(const std::string& name, std::unique_ptr<Replacement>& out) {
    return files.replace(path(name), Durability::synced, out);
  }
  static unsigned modeOf(const std::string& p) {
    struct stat info;
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
};

TEST_F(Replacing, TheOldFileStaysUntilTheCommitPutsTheWholeNewOneInItsPlace) {
  plant("A.cad", "old");
  ASSERT_EQ(::chmod(path("A.cad").c_str(), 0640), 0);
  std::unique_ptr<Replacement> next;
  ASSERT_EQ(replaceAt("A.cad", next), code::none);
  EXPECT_EQ(next->write("new "), code::none);
  EXPECT_EQ(next->write("bytes"), code::none);
  // Beside the final name, named after it, six characters in between.
  const std::vector<std::string> made = dir.temporaries();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].starts_with(".A.cad.") && made[0].size() == std::string(".A.cad.XXXXXX.tmp").size()) << made[0];
  EXPECT_EQ(slurp("A.cad"), "old");
  std::size_t got = 0;
  char c;
  EXPECT_EQ(next->read(&c, 1, got), code::badFileNameOrNumber);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_EQ(slurp("A.cad"), "new bytes");
  EXPECT_EQ(modeOf(path("A.cad")), 0640u) << "the permission bits of the old file";
  EXPECT_TRUE(dir.temporaries().empty());
  EXPECT_EQ(next->commit(), code::badFileNameOrNumber);  // once only
  next.reset();
  EXPECT_EQ(slurp("A.cad"), "new bytes");
}

// A drawing of tens of megabytes: its writing back is started as it is
// written, and every byte still lands where it belongs.
TEST_F(Replacing, ALargeFileIsWrittenWholeInItsPlace) {
  plant("BIG.DXF", "old");
  std::unique_ptr<Replacement> next;
  ASSERT_EQ(files.replace(path("BIG.DXF"), Durability::none, next), code::none);
  std::string expected;
  for (int piece = 0; piece < 21; ++piece) {
    // Pieces of 1 MiB and one of an odd size, each of its own bytes.
    std::string bytes(piece == 9 ? 12345 : 1 << 20, static_cast<char>('A' + piece));
    bytes.front() = bytes.back() = '#';
    ASSERT_EQ(next->write(bytes), code::none) << piece;
    expected += bytes;
  }
  EXPECT_EQ(slurp("BIG.DXF"), "old");
  ASSERT_EQ(next->commit(), code::none);
  EXPECT_TRUE(slurp("BIG.DXF") == expected) << "the file differs from the bytes written";
  EXPECT_TRUE(dir.temporaries().empty());
}

TEST_F(Replacing, AnAbandonedReplacementLeavesNoTraceAndTheOldFileAsItWas) {
  const struct {
    const char* name;
    void (*end)(std::unique_ptr<Replacement>&);
    bool ended;  // the replacement refuses a commit afterwards
  } endings[] = {
      {"abandon", [](std::unique_ptr<Replacement>& r) { r->abandon(); }, true},
      {"close", [](std::unique_ptr<Replacement>& r) { EXPECT_EQ(r->close(), code::none); }, true},
      {"destroyed", [](std::unique_ptr<Replacement>& r) { r.reset(); }, false},
      {"signal", [](std::unique_ptr<Replacement>&) { removeUnfinishedFiles(); }, false},
  };
  for (const auto& ending : endings) {
    for (const bool old : {true, false}) {
      fs::remove(path("B.DXF"));
      if (old) plant("B.DXF", "old drawing");
      std::unique_ptr<Replacement> next;
      ASSERT_EQ(replaceAt("B.DXF", next), code::none) << ending.name;
      EXPECT_EQ(next->write(std::string(100000, 'n')), code::none);
      ending.end(next);
      EXPECT_TRUE(dir.temporaries().empty()) << ending.name;
      EXPECT_EQ(fs::exists(path("B.DXF")), old) << ending.name;
      if (old) {
        EXPECT_EQ(slurp("B.DXF"), "old drawing") << ending.name;
      }
      if (ending.ended) {
        EXPECT_EQ(next->commit(), code::badFileNameOrNumber) << ending.name;
      }
    }
  }
}

// A symbolic link as the final name: the file it points to is replaced, in
// its own folder, and the link stays a link. A dangling link is refused:
// its target is never made.
TEST_F(Replacing, ALinkIsFollowedToTheFileItNames) {
  fs::create_directory(path("store"));
  plant("store/REAL.DXF", "old");
  fs::create_symlink("store/REAL.DXF", path("LINK.DXF"));
  fs::create_symlink("LINK.DXF", path("LINK2.DXF"));
  std::unique_ptr<Replacement> next;
  ASSERT_EQ(replaceAt("LINK2.DXF", next), code::none);
  EXPECT_EQ(dir.temporaries("store").size(), 1u);
  EXPECT_TRUE(dir.temporaries().empty());
  EXPECT_EQ(next->write("new"), code::none);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_TRUE(fs::is_symlink(path("LINK.DXF")));
  EXPECT_TRUE(fs::is_symlink(path("LINK2.DXF")));
  EXPECT_EQ(slurp("store/REAL.DXF"), "new");

  fs::create_symlink("store/MADE.DXF", path("DANGLING.DXF"));
  next.reset();
  EXPECT_EQ(replaceAt("DANGLING.DXF", next), code::pathFileAccess);
  EXPECT_EQ(next, nullptr);
  for (const OpenMode mode : {OpenMode::write, OpenMode::readWriteBinary, OpenMode::testReadWrite}) {
    EXPECT_EQ(openAt("DANGLING.DXF", mode), code::pathFileAccess);
  }
  EXPECT_FALSE(fs::exists(path("store/MADE.DXF")));
  EXPECT_TRUE(dir.temporaries().empty());
  EXPECT_TRUE(dir.temporaries("store").empty());

  fs::create_symlink("LOOP1", path("LOOP2"));
  fs::create_symlink("LOOP2", path("LOOP1"));
  EXPECT_EQ(replaceAt("LOOP1", next), code::pathNotFound);
}

// A link at the final name is followed by the kernel's rule for links in
// sticky world-writable folders: only where the folder is not sticky and
// world-writable, or the link is the user's own or the folder owner's.
// Otherwise the name is refused before anything is made, and the file the
// link names stays as it was. Planting another user's link takes root
// (chown), as the tests run here.
TEST_F(Replacing, ALinkInASharedFolderIsFollowedOnlyByTheKernelsRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  const uid_t me = ::geteuid();
  constexpr uid_t other = 65534;  // nobody
  const struct {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky shared folder", 01777, me, other, false},
      {"another user's link in a sticky shared folder of a third", 01777, other + 1, other, false},
      {"the user's own link there", 01777, me, me, true},
      {"the folder owner's link there", 01777, other, other, true},
      {"another user's link in a shared folder without the sticky bit", 0777, me, other, true},
      {"another user's link in a sticky folder only its owner writes", 01755, me, other, true},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string shared = "shared" + std::to_string(k), outside = "outside" + std::to_string(k++);
    fs::create_directory(path(shared));
    fs::create_directory(path(outside));
    plant(outside + "/rootfile", "root's own");
    ASSERT_EQ(::chown(path(shared).c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(path(shared).c_str(), c.folderMode), 0);
    const std::string link = shared + "/SMALL.DXF";
    fs::create_symlink(path(outside + "/rootfile"), path(link));
    ASSERT_EQ(::lchown(path(link).c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);

    std::unique_ptr<Replacement> next;
    const RuntimeError replaced = replaceAt(link, next);
    const RuntimeError opened = openAt(link, OpenMode::testReadWrite);
    file.reset();
    if (c.followed) {
      ASSERT_EQ(replaced, code::none) << c.what;
      EXPECT_EQ(opened, code::none) << c.what;
      EXPECT_EQ(next->write("drawing"), code::none);
      EXPECT_EQ(next->commit(), code::none);
      EXPECT_EQ(slurp(outside + "/rootfile"), "drawing") << c.what;
    } else {
      EXPECT_EQ(replaced, code::pathFileAccess) << c.what;
      EXPECT_EQ(next, nullptr) << c.what;
      EXPECT_EQ(opened, code::pathFileAccess) << c.what;
      for (const OpenMode mode : {OpenMode::write, OpenMode::readWriteBinary}) {
        EXPECT_EQ(openAt(link, mode), code::pathFileAccess) << c.what;
      }
      EXPECT_EQ(slurp(outside + "/rootfile"), "root's own") << c.what;
    }
    EXPECT_TRUE(fs::is_symlink(path(link))) << c.what;
    EXPECT_TRUE(dir.temporaries(shared).empty()) << c.what;
    EXPECT_TRUE(dir.temporaries(outside).empty()) << c.what;
  }
}

// What may not be written is refused before anything is made; a file or a
// link planted where a temporary would go neither blocks the replacement
// nor is written through.
TEST_F(Replacing, RefusalsAndPlantedNames) {
  plant("RO.cad", "kept");
  ASSERT_EQ(::chmod(path("RO.cad").c_str(), 0444), 0);
  fs::create_directory(path("folder"));
  const struct {
    std::string name;
    RuntimeError code;
  } refused[] = {
      {"nofolder/P.cad", code::pathNotFound},
      {"folder", code::pathFileAccess},
      {std::string(300, 'N'), code::badFileName},
  };
  std::unique_ptr<Replacement> next;
  for (const auto& c : refused) {
    EXPECT_EQ(replaceAt(c.name, next), c.code) << c.name;
    EXPECT_EQ(next, nullptr) << c.name;
  }
  if (::geteuid() != 0) {
    EXPECT_EQ(replaceAt("RO.cad", next), code::pathFileAccess);
    EXPECT_EQ(slurp("RO.cad"), "kept");
  }
  EXPECT_EQ(files.replace("", Durability::none, next), code::badFileName);
  EXPECT_TRUE(dir.temporaries().empty());

  // A link planted where a temporary could go.
  fs::create_symlink("/etc/passwd", path(".P.cad.BBBBBB.tmp"));
  ASSERT_EQ(replaceAt("P.cad", next), code::none);
  EXPECT_EQ(next->write("mine"), code::none);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_EQ(slurp("P.cad"), "mine");
  EXPECT_TRUE(fs::is_symlink(path(".P.cad.BBBBBB.tmp")));
}

// Before a name is written, the temporaries of that name that a killed run
// left are removed: those no running program holds. The temporary of a
// replacement under way is held while it is written and stays; so does
// anything merely named like a temporary (a link, a folder), another
// name's temporary and, in a shared folder, another user's.
TEST_F(Replacing, LeftoversOfTheNameAreSweptButNeverATemporaryInUse) {
  plant("P.cad", "old");
  plant(".P.cad.AAAAAA.tmp", "left by a killed run");
  plant(".P.cad.AAAAAB.tmp", "and another");
  plant(".Q.cad.AAAAAA.tmp", "another name's");
  plant(".P.cad.AAAAAA.tmp.keep", "not a temporary's name");
  fs::create_symlink(path(".P.cad.AAAAAB.tmp"), path(".P.cad.LINKED.tmp"));
  fs::create_directory(path(".P.cad.FOLDER.tmp"));
  const bool root = ::geteuid() == 0;
  if (root) {
    plant(".P.cad.OTHERS.tmp", "another user's");
    ASSERT_EQ(::chown(path(".P.cad.OTHERS.tmp").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  }
  std::unique_ptr<Replacement> running, next;
  ASSERT_EQ(replaceAt("P.cad", running), code::none);
  EXPECT_EQ(running->write("the run under way"), code::none);
  std::vector<std::string> left = dir.temporaries();
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {".P.cad.FOLDER.tmp", ".P.cad.LINKED.tmp", ".Q.cad.AAAAAA.tmp"};
  if (root) expected.push_back(".P.cad.OTHERS.tmp");
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(left.size(), expected.size() + 1) << "the temporary under way besides";
  const std::string runningName = *std::find_if(left.begin(), left.end(), [&](const std::string& name) {
    return std::find(expected.begin(), expected.end(), name) == expected.end();
  });
  left.erase(std::find(left.begin(), left.end(), runningName));
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(path(".P.cad.AAAAAA.tmp.keep")));

  // A second replacement of the name meanwhile leaves the first one's
  // temporary, and each puts its own file in place whole.
  ASSERT_EQ(replaceAt("P.cad", next), code::none);
  EXPECT_EQ(slurp(runningName), "the run under way");
  EXPECT_EQ(next->write("the second"), code::none);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_EQ(slurp("P.cad"), "the second");
  EXPECT_EQ(running->write(", whole"), code::none);
  EXPECT_EQ(running->commit(), code::none);
  EXPECT_EQ(slurp("P.cad"), "the run under way, whole");
}

// Two replacements of one name at once write to temporaries of their own;
// the later commit wins, whole.
TEST_F(Replacing, TwoAtOnceNeverMixTheirBytes) {
  plant("T.DXF", "old");
  std::unique_ptr<Replacement> first, second;
  ASSERT_EQ(replaceAt("T.DXF", first), code::none);
  ASSERT_EQ(replaceAt("T.DXF", second), code::none);
  EXPECT_EQ(dir.temporaries().size(), 2u);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(first->write("first "), code::none);
    ASSERT_EQ(second->write("SECOND"), code::none);
  }
  EXPECT_EQ(second->commit(), code::none);
  EXPECT_EQ(first->commit(), code::none);
  std::string whole;
  for (int i = 0; i < 1000; ++i) whole += "first ";
  EXPECT_EQ(slurp("T.DXF"), whole);
  EXPECT_TRUE(dir.temporaries().empty());
}

// The test-open of a binary drawing makes a missing file and removes it
// again at the close; an existing file it leaves as it was.
TEST_F(RealFileSystemTest, TestOpenLeavesNoFileItMade) {
  ASSERT_EQ(openAt("NEW.DXB", OpenMode::testReadWrite), code::none);
  EXPECT_TRUE(fs::exists(path("NEW.DXB")));
  EXPECT_EQ(file->close(), code::none);
  EXPECT_FALSE(fs::exists(path("NEW.DXB")));

  ASSERT_EQ(openAt("GONE.DXB", OpenMode::testReadWrite), code::none);
  removeUnfinishedFiles();  // a signal between the open and the close
  EXPECT_FALSE(fs::exists(path("GONE.DXB")));
  file.reset();

  plant("OLD.DXB", "123");
  ASSERT_EQ(openAt("OLD.DXB", OpenMode::testReadWrite), code::none);
  removeUnfinishedFiles();
  EXPECT_EQ(file->close(), code::none);
  EXPECT_EQ(slurp("OLD.DXB"), "123");
  EXPECT_EQ(openAt("nofolder/P.DXB", OpenMode::testReadWrite), code::pathNotFound);
  fs::create_directory(path("folder"));
  EXPECT_EQ(openAt("folder", OpenMode::testReadWrite), code::pathFileAccess);
}

TEST(SystemClock, RunsForwardInFractionsOfASecond) {
  SystemClock clock;
  const double start = clock.now();
  double later = start;
  while (later == start) later = clock.now();
  EXPECT_GT(later, start);
  EXPECT_LT(later - start, 0.5);
}

}  // namespace
}  // namespace travex::platform
