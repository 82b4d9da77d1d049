// The in-memory file system that the other tests use: open modes and the
// injected failures behave as the real file layer would.
#include "tests/support/memory_file_system.h"

#include <gtest/gtest.h>

#include <optional>

namespace travex::testing {
namespace {

using platform::OpenMode;
using code = platform::RuntimeError;

// Opens, writes the parts in order and closes. A failed write does not stop the loop, and the
// return value is the code of the open or the close only, so a caller learns of a failed write
// through `results`, which is appended to and never cleared here.
platform::RuntimeError writeAll(MemoryFileSystem& fs, const std::string& path, OpenMode mode,
                                std::initializer_list<std::string_view> parts,
                                std::vector<platform::RuntimeError>* results = nullptr) {
  std::unique_ptr<platform::File> file;
  if (const platform::RuntimeError err = fs.open(path, mode, file); err != code::none) return err;
  for (std::string_view part : parts) {
    const platform::RuntimeError result = file->write(part);
    if (results) results->push_back(result);
  }
  return file->close();
}

// Reads until a call fails or gives no bytes. The buffer of three bytes is shorter than the
// six-byte content it is used on, so the text has to be put together from several reads.
std::string readAll(MemoryFileSystem& fs, const std::string& path) {
  std::unique_ptr<platform::File> file;
  EXPECT_EQ(fs.open(path, OpenMode::read, file), code::none);
  std::string text;
  char buffer[3];
  std::size_t got = 0;
  while (file->read(buffer, sizeof buffer, got) == code::none && got > 0) text.append(buffer, got);
  file->close();
  return text;
}

TEST(MemoryFileSystem, OpenModesCreateEmptyOrKeepAsTheRealOnesDo) {
  MemoryFileSystem fs;
  std::unique_ptr<platform::File> file;
  EXPECT_EQ(fs.open("A.cad", OpenMode::read, file), code::fileNotFound);
  EXPECT_FALSE(fs.exists("A.cad"));

  fs.files["A.cad"] = "123456";
  EXPECT_EQ(readAll(fs, "A.cad"), "123456");
  // Writing starts at the first byte: "ab" covers "12" and the other four bytes stay.
  EXPECT_EQ(writeAll(fs, "A.cad", OpenMode::readWriteBinary, {"ab"}), code::none);
  EXPECT_EQ(fs.content("A.cad"), "ab3456");  // not truncated
  EXPECT_EQ(writeAll(fs, "A.cad", OpenMode::write, {"x", "y"}), code::none);
  EXPECT_EQ(fs.content("A.cad"), "xy");  // emptied first
  // With no parts the file is only opened and closed, which is enough to create it.
  EXPECT_EQ(writeAll(fs, "NEW.DXB", OpenMode::readWriteBinary, {}), code::none);
  EXPECT_TRUE(fs.exists("NEW.DXB"));
  // The refused open at the top must not count as open, and each helper closed what it opened.
  EXPECT_EQ(fs.openFiles(), 0u);
}

TEST(MemoryFileSystem, NthWriteFailsOverAllFilesOrPerPath) {
  MemoryFileSystem fs;
  // The count runs on from file to file: A takes writes 1 and 2, so the third is the first one to
  // B. Without `onward` only that write fails, and "4" goes through.
  fs.failWrite({.nth = 3, .code = code::diskFull});
  std::vector<platform::RuntimeError> results;
  EXPECT_EQ(writeAll(fs, "A", OpenMode::write, {"1", "2"}, &results), code::none);
  EXPECT_EQ(writeAll(fs, "B", OpenMode::write, {"3", "4"}, &results), code::none);
  EXPECT_EQ(results, (std::vector<platform::RuntimeError>{code::none, code::none, code::diskFull, code::none}));
  EXPECT_EQ(fs.content("B"), "4");  // a failed write stores nothing

  MemoryFileSystem perPath;
  // With a path only the writes to that file count: A's three pass, B's second fails, and `onward`
  // makes the third fail as well.
  perPath.failWrite({.nth = 2, .code = code::deviceIo, .path = "B", .onward = true});
  // Needed because writeAll appends; the four results from above would otherwise stand in front.
  results.clear();
  writeAll(perPath, "A", OpenMode::write, {"1", "2", "3"}, &results);
  writeAll(perPath, "B", OpenMode::write, {"1", "2", "3"}, &results);
  EXPECT_EQ(results, (std::vector<platform::RuntimeError>{code::none, code::none, code::none, code::none,
                                                         code::deviceIo, code::deviceIo}));
  // Refused writes are recorded too: three events for B, though only one write succeeded.
  EXPECT_EQ(perPath.count(FileEvent::Kind::write, "B"), 3u);
}

TEST(MemoryFileSystem, OpenCloseRemoveRenameFaultsAndRecord) {
  MemoryFileSystem fs;
  fs.failOpen("X:\\P.DXF", code::diskNotReady);
  // The fault strikes at the close, after the byte is stored, so writeAll gives diskFull and the
  // content can still be found under D after the rename.
  fs.failClose("C", code::diskFull);
  std::unique_ptr<platform::File> file;
  EXPECT_EQ(fs.open("X:\\P.DXF", OpenMode::write, file), code::diskNotReady);
  EXPECT_FALSE(fs.exists("X:\\P.DXF"));
  EXPECT_EQ(writeAll(fs, "C", OpenMode::write, {"c"}), code::diskFull);
  EXPECT_EQ(fs.rename("C", "D"), code::none);
  EXPECT_EQ(fs.content("D"), "c");
  EXPECT_EQ(fs.remove("C"), code::fileNotFound);
  fs.failRemove("D", code::pathFileAccess);
  EXPECT_EQ(fs.remove("D"), code::pathFileAccess);
  // Lifts the faults but keeps the record, as the count of events below shows.
  fs.clearFaults();
  EXPECT_EQ(fs.remove("D"), code::none);
  // The eight are the refused open, the open, write and close of C, the rename, the remove of C
  // and the two removes of D. Failed calls count, while exists and content add nothing. The rename
  // is therefore at index 4.
  ASSERT_EQ(fs.events.size(), 8u);
  EXPECT_EQ(fs.events[0].result, code::diskNotReady);
  EXPECT_EQ(fs.events[4].kind, FileEvent::Kind::rename);
  EXPECT_EQ(fs.events[4].target, "D");
}

TEST(MemoryFileSystem, ClosedOrReadOnlyFileRefusesUse) {
  MemoryFileSystem fs;
  fs.files["R"] = "r";
  std::unique_ptr<platform::File> file;
  ASSERT_EQ(fs.open("R", OpenMode::read, file), code::none);
  EXPECT_EQ(file->write("x"), code::badFileNameOrNumber);
  // The refused write leaves the file open, so the first close still succeeds and only the second
  // is refused.
  EXPECT_EQ(fs.openFiles(), 1u);
  EXPECT_EQ(file->close(), code::none);
  EXPECT_EQ(file->close(), code::badFileNameOrNumber);
  char c;
  // Starts at 1 so that the check for 0 proves that the refused read sets it.
  std::size_t got = 1;
  EXPECT_EQ(file->read(&c, 1, got), code::badFileNameOrNumber);
  EXPECT_EQ(got, 0u);
}

// A replacement as the real file layer makes one: a temporary beside the
// final name that the commit renames into place and an abandon removes; a
// name taken by a stale temporary is passed over.
TEST(MemoryFileSystem, ReplacementsGoThroughATemporaryOfTheirOwn) {
  MemoryFileSystem fs;
  fs.files["D/P.DXF"] = "old";
  fs.files["D/.P.DXF.000001.tmp"] = "stale";
  std::unique_ptr<platform::Replacement> next;
  ASSERT_EQ(fs.replace("D/P.DXF", platform::Durability::none, next), code::none);
  // Number 000001 is taken by the stale file, so the next one is used. The event's target tells
  // which temporary was chosen.
  EXPECT_EQ(fs.events.back().target, "D/.P.DXF.000002.tmp");
  EXPECT_EQ(next->write("new"), code::none);
  // Until the commit the new bytes are found only under the temporary's name.
  EXPECT_EQ(fs.content("D/P.DXF"), "old");
  EXPECT_EQ(fs.content("D/.P.DXF.000002.tmp"), "new");
  // A replacement counts as an open file until it is committed.
  EXPECT_EQ(fs.openFiles(), 1u);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_EQ(fs.content("D/P.DXF"), "new");
  // The commit takes away only its own temporary; the stale one stays.
  EXPECT_EQ(fs.temporaries(), std::vector<std::string>{"D/.P.DXF.000001.tmp"});
  EXPECT_EQ(fs.openFiles(), 0u);

  // Abandoned, failed or dropped: the old file stays, the temporary goes.
  const struct {
    // Each row sets its fault on a fresh file system, then names the code expected from the write
    // and, if there is to be one, from the commit. The faults are given for the final name,
    // although the bytes go to the temporary.
    const char* name;
    void (*fault)(MemoryFileSystem&);
    platform::RuntimeError writeResult;
    std::optional<platform::RuntimeError> commitResult;  // none: not committed
  } cases[] = {
      {"commit refused", [](MemoryFileSystem& f) { f.failCommit("Q.cad", code::diskFull); }, code::none,
       code::diskFull},
      {"write refused", [](MemoryFileSystem& f) { f.failWrite({1, code::diskNotReady, "Q.cad"}); },
       code::diskNotReady, std::nullopt},
      {"dropped", [](MemoryFileSystem&) {}, code::none, std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryFileSystem disk;
    disk.files["Q.cad"] = "old";
    c.fault(disk);
    ASSERT_EQ(disk.replace("Q.cad", platform::Durability::synced, next), code::none) << c.name;
    EXPECT_EQ(disk.events.back().durability, platform::Durability::synced) << c.name;
    EXPECT_EQ(next->write("new"), c.writeResult) << c.name;
    if (c.commitResult) {
      EXPECT_EQ(next->commit(), *c.commitResult) << c.name;
    }
    // Dropping the replacement ends the cases that never commit. It also has to happen inside the
    // round, since `next` outlives `disk`.
    next.reset();
    EXPECT_EQ(disk.content("Q.cad"), "old") << c.name;
    EXPECT_TRUE(disk.temporaries().empty()) << c.name;
    EXPECT_EQ(disk.openFiles(), 0u) << c.name;
  }
  // A fault set for opening a name also refuses its replacement, with the same code.
  fs.failOpen("R.DXF", code::pathNotFound);
  EXPECT_EQ(fs.replace("R.DXF", platform::Durability::none, next), code::pathNotFound);
}

// In both halves writeAll opens and closes without writing. The missing name opens without an
// error and is gone after the close, while the existing file keeps its bytes.
TEST(MemoryFileSystem, ATestOpenRemovesOnlyTheFileItMade) {
  MemoryFileSystem fs;
  EXPECT_EQ(writeAll(fs, "NEW.DXB", OpenMode::testReadWrite, {}), code::none);
  EXPECT_FALSE(fs.exists("NEW.DXB"));
  fs.files["OLD.DXB"] = "kept";
  EXPECT_EQ(writeAll(fs, "OLD.DXB", OpenMode::testReadWrite, {}), code::none);
  EXPECT_EQ(fs.content("OLD.DXB"), "kept");
}

}  // namespace
}  // namespace travex::testing
