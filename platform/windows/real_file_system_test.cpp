// The Windows file layer on a real disk (under Wine here): open modes,
// names with accents, reserved device names, real failures as the
// program's run-time codes, the one-step replacement, and files cut short.
#include "platform/real_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "platform/program_arguments.h"
#include "tests/support/temp_dir.h"

namespace travex::platform {
namespace {

using code = RuntimeError;
namespace fs = std::filesystem;

// The file layer takes names as UTF-8 in plain `char`, so the `char8_t` text is copied over byte
// by byte. `path.string()` would go through the active code page instead and could lose accents.
std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The way back needs `std::u8string` too: a path built from a plain `std::string` is read in the
// active code page on Windows.
fs::path pathOfUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The fixture each test starts from: a temporary folder, the file layer under test and one open
// file at a time. `file` is declared last, so it is destroyed before `dir`.
class WindowsFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return utf8Of(dir.path()) + "\\" + name; }
  bool exists(const std::string& name) const { return fs::exists(pathOfUtf8(path(name))); }
  // Dropping the previous file first lets go of it before the next open, and means that a `file`
  // still null after a refused open shows that no file was handed out.
  RuntimeError openAt(const std::string& name, OpenMode mode) {
    file.reset();
    return files.open(path(name), mode, file);
  }
  // The file is closed even when the write failed, and the first error is the one returned. A
  // failure that shows only at the close is therefore not lost.
  RuntimeError writeWhole(const std::string& name, const std::string& bytes) {
    if (const RuntimeError opened = openAt(name, OpenMode::write); opened != code::none) return opened;
    const RuntimeError written = file->write(bytes);
    const RuntimeError closed = file->close();
    return written != code::none ? written : closed;
  }
  // A file that cannot be opened gives a text of its own, so that it is not taken for an empty
  // one. A read error ends the loop like the end of the file, and shows as missing bytes.
  std::string readWhole(const std::string& name) {
    if (openAt(name, OpenMode::read) != code::none) return "(not opened)";
    std::string bytes;
    // Small on purpose to the caller's view: the 5008 bytes of the first test need at least 716
    // reads, the last of them partly filled, so the joining of pieces is tested as well.
    char buffer[7];
    std::size_t got = 0;
    while (file->read(buffer, sizeof buffer, got) == code::none && got > 0) bytes.append(buffer, got);
    file->close();
    return bytes;
  }

  testing::TempDir dir;
  RealFileSystem files;
  std::unique_ptr<File> file;
};

TEST_F(WindowsFiles, WrittenBytesReadBackUnchangedUnderNamesWithAccents) {
  // Bytes that a text-mode file would change: a lone line feed would gain a carriage return, and
  // 0x1A would end the reading. 0xFF is not valid UTF-8, so the content must pass as bare bytes.
  const std::string bytes = "0,\r\n1\n\x1a\xff" + std::string(5000, 'x');
  for (const char* name : {"A.cad", "Trave più lunga.DXF", "perché è così.cad"}) {
    ASSERT_EQ(writeWhole(name, bytes), code::none) << name;
    EXPECT_EQ(readWhole(name), bytes) << name << ": no line-end translation, nothing lost";
  }
  // Writing and reading back would agree even if both altered the name in the same way, so the
  // name is looked up here without the file layer.
  EXPECT_TRUE(fs::exists(dir.path() / u8"Trave più lunga.DXF")) << "the name reaches the disk as typed";
}

TEST_F(WindowsFiles, WriteEmptiesAndBinaryModeKeepsAnExistingFile) {
  ASSERT_EQ(writeWhole("B.DXB", "long old content"), code::none);
  ASSERT_EQ(openAt("B.DXB", OpenMode::readWriteBinary), code::none);
  file->close();
  EXPECT_EQ(readWhole("B.DXB"), "long old content");
  // Shorter than the 16 bytes already there: without emptying, the file would read "newg old
  // content".
  ASSERT_EQ(writeWhole("B.DXB", "new"), code::none);
  EXPECT_EQ(readWhole("B.DXB"), "new");
  ASSERT_EQ(openAt("NEW.DXB", OpenMode::readWriteBinary), code::none);
  file->close();
  EXPECT_TRUE(exists("NEW.DXB"));
}

// The names vary in capitals, extension and device, and `path` puts a folder before them, since
// Windows can take such a name for the device even then.
TEST_F(WindowsFiles, ReservedDeviceNamesAreBadFileNamesAndNeverOpened) {
  for (const char* name : {"CON", "con.cad", "NUL.DXF", "PRN", "AUX.cad", "COM1.DXB", "lpt1", "CONOUT$"}) {
    for (OpenMode mode : {OpenMode::read, OpenMode::write, OpenMode::readWriteBinary}) {
      EXPECT_EQ(openAt(name, mode), code::badFileName) << name;
      EXPECT_EQ(file, nullptr);
    }
    EXPECT_EQ(files.remove(path(name)), code::badFileName) << name;
    // X.tmp does not exist, so this code rather than `fileNotFound` shows that the target name is
    // judged before the source is looked for.
    EXPECT_EQ(files.rename(path("X.tmp"), path(name)), code::badFileName) << name;
  }
  // The bare name, with no folder before it.
  EXPECT_EQ(files.open("NUL", OpenMode::write, file), code::badFileName);
}

TEST_F(WindowsFiles, RealFailuresGiveTheirCodes) {
  // A missing file in a folder that exists and a missing folder are told apart, here and in the
  // next two checks.
  EXPECT_EQ(openAt("MISSING.cad", OpenMode::read), code::fileNotFound);
  EXPECT_EQ(openAt("NOFOLDER\\X.cad", OpenMode::read), code::pathNotFound);
  EXPECT_EQ(openAt("NOFOLDER\\X.DXF", OpenMode::write), code::pathNotFound);
  fs::create_directory(dir.path() / "FOLDER");
  EXPECT_EQ(openAt("FOLDER", OpenMode::read), code::pathFileAccess);
  EXPECT_EQ(openAt("FOLDER", OpenMode::write), code::pathFileAccess);
  EXPECT_EQ(openAt("BAD?.cad", OpenMode::write), code::badFileName);
  EXPECT_EQ(openAt("BAD*.cad", OpenMode::read), code::badFileName);
  EXPECT_EQ(files.open("", OpenMode::read, file), code::badFileName);
  // The length is given because a string made from the literal alone would stop at the NUL and
  // name a valid file, "A".
  EXPECT_EQ(files.open(std::string("A\0B", 3), OpenMode::write, file), code::badFileName);
  EXPECT_EQ(files.open("\xff\xfe.cad", OpenMode::write, file), code::badFileName) << "not UTF-8";

  // Another program holding the file without sharing it.
  ASSERT_EQ(writeWhole("HELD.cad", "x"), code::none);
  const std::wstring held = pathOfUtf8(path("HELD.cad")).wstring();
  // Share mode 0 refuses every later open for reading or writing until the handle is closed.
  // Windows checks sharing for each open, not for each process, so a handle of this same process
  // can play the other program.
  HANDLE other = ::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openAt("HELD.cad", OpenMode::read), code::pathFileAccess);
  EXPECT_EQ(openAt("HELD.cad", OpenMode::write), code::pathFileAccess);
  ::CloseHandle(other);

  // (A read-only file refused for writing is not tested: Wine run by root
  // writes over it, as the Unix permissions it stands on let root do.)
}

TEST_F(WindowsFiles, RenameReplacesTheOldFileInOneStepAndRemoveDeletes) {
  ASSERT_EQ(writeWhole("P.cad", "old"), code::none);
  ASSERT_EQ(writeWhole("P.cad.tmp", "new"), code::none);
  EXPECT_EQ(files.rename(path("P.cad.tmp"), path("P.cad")), code::none);
  EXPECT_EQ(readWhole("P.cad"), "new");
  EXPECT_FALSE(exists("P.cad.tmp"));
  // A rename that fails must leave the target alone, which the next check confirms by its content.
  EXPECT_EQ(files.rename(path("GONE.tmp"), path("P.cad")), code::fileNotFound);
  EXPECT_EQ(readWhole("P.cad"), "new");
  EXPECT_EQ(files.remove(path("P.cad")), code::none);
  EXPECT_FALSE(exists("P.cad"));
  EXPECT_EQ(files.remove(path("P.cad")), code::fileNotFound);
  EXPECT_EQ(files.remove(path("NOFOLDER\\P.cad")), code::pathNotFound);
}

// The order in which a folder is listed is not specified, so the names are sorted by bytes to be
// compared. A dot sorts before letters, which puts temporaries ahead of "P.cad". Folders are
// listed too.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(utf8Of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WindowsFiles, AReplacementShowsOnlyWhenCommittedAndLeavesNoTemporary) {
  for (Durability durability : {Durability::none, Durability::synced}) {
    ASSERT_EQ(writeWhole("P.cad", "old"), code::none);
    std::unique_ptr<Replacement> next;
    ASSERT_EQ(files.replace(path("P.cad"), durability, next), code::none);
    ASSERT_EQ(next->write("new, longer than the old"), code::none);
    EXPECT_EQ(readWhole("P.cad"), "old") << "the old file stays until the commit";
    const std::vector<std::string> during = namesIn(dir.path());
    // The old file and the temporary, which therefore lies in the same folder as the file it will
    // replace.
    ASSERT_EQ(during.size(), 2u);
    // 17 is the 7 characters of ".P.cad.", 6 that vary and the 4 of ".tmp". The sweep test below
    // makes its leftovers in this same form.
    EXPECT_TRUE(during[0].starts_with(".P.cad.") && during[0].ends_with(".tmp") && during[0].size() == 17) << during[0];
    EXPECT_EQ(next->commit(), code::none);
    EXPECT_EQ(readWhole("P.cad"), "new, longer than the old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.cad"});

    ASSERT_EQ(files.replace(path("P.cad"), durability, next), code::none);
    ASSERT_EQ(next->write("abandoned"), code::none);
    // Destroying a replacement that was not committed abandons it: its temporary goes and the old
    // file stays.
    next.reset();
    EXPECT_EQ(readWhole("P.cad"), "new, longer than the old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.cad"});
    // The second durability then starts from an empty folder, like the first.
    fs::remove(dir.path() / "P.cad");
  }
  std::unique_ptr<Replacement> fresh;
  ASSERT_EQ(files.replace(path("NEW.DXF"), Durability::none, fresh), code::none);
  // Committed with nothing written, it still makes the file. `readWhole` gives "" and not "(not
  // opened)", so the file is there and empty.
  ASSERT_EQ(fresh->commit(), code::none);
  EXPECT_EQ(readWhole("NEW.DXF"), "");
}

TEST_F(WindowsFiles, AReplacementIsRefusedWhereTheOldFileCouldNotBeWritten) {
  std::unique_ptr<Replacement> next;
  fs::create_directory(dir.path() / "FOLDER");
  EXPECT_EQ(files.replace(path("FOLDER"), Durability::none, next), code::pathFileAccess);
  ASSERT_EQ(writeWhole("RO.cad", "kept"), code::none);
  const std::wstring readOnly = pathOfUtf8(path("RO.cad")).wstring();
  // The refusal is expected from `replace` itself, before any byte is written. The attribute is
  // taken off again afterwards because Windows does not delete a read-only file.
  ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(files.replace(path("RO.cad"), Durability::synced, next), code::pathFileAccess);
  ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(files.replace(path("NOFOLDER\\X.cad"), Durability::synced, next), code::pathNotFound);
  EXPECT_EQ(files.replace(path("CON.cad"), Durability::synced, next), code::badFileName);
  // None of the refused replacements left a temporary behind.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FOLDER", "RO.cad"}));
}

TEST_F(WindowsFiles, ATestOpenLeavesNoFileItMadeAndAnExistingOneAsItWas) {
  ASSERT_EQ(openAt("T.DXB", OpenMode::testReadWrite), code::none);
  // Let go without `close`: destroying the file is enough to remove what the test open made.
  file.reset();
  EXPECT_FALSE(exists("T.DXB"));
  ASSERT_EQ(writeWhole("OLD.DXB", "old drawing"), code::none);
  ASSERT_EQ(openAt("OLD.DXB", OpenMode::testReadWrite), code::none);
  file->close();
  EXPECT_EQ(readWhole("OLD.DXB"), "old drawing");
}

TEST_F(WindowsFiles, UnfinishedFilesAreThoseOpenForWritingNotYetClosed) {
  ASSERT_EQ(writeWhole("DONE.DXF", "complete"), code::none);
  ASSERT_EQ(writeWhole("KEPT.cad", "read"), code::none);
  std::unique_ptr<File> reading;
  // Kept in a pointer of its own, because the next `openAt` lets go of `file`.
  ASSERT_EQ(files.open(path("KEPT.cad"), OpenMode::read, reading), code::none);
  ASSERT_EQ(openAt("CUT.DXF", OpenMode::write), code::none);
  ASSERT_EQ(file->write("half a drawing"), code::none);
  std::unique_ptr<Replacement> next;
  ASSERT_EQ(files.replace(path("DONE.DXF"), Durability::none, next), code::none);
  ASSERT_EQ(next->write("the new drawing, cut short"), code::none);
  // Called while all three are still open, as the stop handler calls it. The objects are destroyed
  // only afterwards, and must not bring back or harm anything.
  removeUnfinishedFiles();
  file.reset();
  reading.reset();
  next.reset();
  EXPECT_FALSE(exists("CUT.DXF"));
  // DONE.DXF was closed once and is only being replaced, so what is unfinished is its temporary
  // and not the file itself.
  EXPECT_EQ(readWhole("DONE.DXF"), "complete") << "the old drawing as it was";
  EXPECT_TRUE(exists("KEPT.cad"));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"DONE.DXF", "KEPT.cad"}));
}

// A temporary is held while it is written: opened without delete sharing,
// so that no other program removes it. Before a name is written the
// temporaries of that name that nobody holds, left by killed runs, are
// removed (in any case of the name); one held, another name's and a
// folder named like one stay.
TEST_F(WindowsFiles, LeftoversOfTheNameAreSweptButNeverATemporaryInUse) {
  ASSERT_EQ(writeWhole("P.cad", "old"), code::none);
  ASSERT_EQ(writeWhole(".P.cad.AAAAAA.tmp", "left by a killed run"), code::none);
  ASSERT_EQ(writeWhole(".p.CAD.AAAAAB.tmp", "in other capitals"), code::none);
  ASSERT_EQ(writeWhole(".Q.cad.AAAAAA.tmp", "another name's"), code::none);
  fs::create_directory(dir.path() / ".P.cad.FOLDER.tmp");
  std::unique_ptr<Replacement> running, next;
  ASSERT_EQ(files.replace(path("P.cad"), Durability::none, running), code::none);
  ASSERT_EQ(running->write("the run under way"), code::none);
  std::vector<std::string> names = namesIn(dir.path());
  // Listed in byte order, since the sorted names are compared with it as a whole. Both leftovers
  // of P.cad are absent, the one in other capitals included.
  const std::vector<std::string> others = {".P.cad.FOLDER.tmp", ".Q.cad.AAAAAA.tmp", "P.cad"};
  ASSERT_EQ(names.size(), others.size() + 1) << "the temporary under way besides";
  // The varying part of the name cannot be foreseen, so the temporary is found as the one name not
  // expected. The size check above makes sure that there is one, so the result can be
  // dereferenced.
  const std::string runningName = *std::find_if(names.begin(), names.end(), [&](const std::string& name) {
    return std::find(others.begin(), others.end(), name) == others.end();
  });
  names.erase(std::find(names.begin(), names.end(), runningName));
  EXPECT_EQ(names, others);
  EXPECT_TRUE(runningName.starts_with(".P.cad.") && runningName.ends_with(".tmp")) << runningName;
  const std::wstring held = pathOfUtf8(path(runningName)).wstring();
  EXPECT_FALSE(::DeleteFileW(held.c_str())) << "held: another program cannot delete it";

  // A second replacement of the name meanwhile leaves the first one's
  // temporary, and each puts its own file in place whole.
  ASSERT_EQ(files.replace(path("P.cad"), Durability::synced, next), code::none);
  EXPECT_TRUE(exists(runningName));
  ASSERT_EQ(next->write("the second"), code::none);
  EXPECT_EQ(next->commit(), code::none);
  EXPECT_EQ(readWhole("P.cad"), "the second");
  // The first replacement goes on writing after the second was committed, and its text is joined
  // to what it wrote before. The last commit decides what P.cad holds.
  ASSERT_EQ(running->write(", whole"), code::none);
  EXPECT_EQ(running->commit(), code::none);
  EXPECT_EQ(readWhole("P.cad"), "the run under way, whole");
  EXPECT_EQ(namesIn(dir.path()), others);
}

TEST_F(WindowsFiles, WildcardsInTheLastPartOfANameStandForTheMatchingFilesSorted) {
  fs::create_directory(dir.path() / "DATI");
  // D.cadx is there because a Windows search for "*.cad" can also match a file's short 8.3 name,
  // whose extension is cut to three letters.
  for (const char* name : {"DATI\\B.cad", "DATI\\A.cad", "DATI\\C.txt", "DATI\\più.cad", "DATI\\D.cadx"}) {
    ASSERT_EQ(writeWhole(name, "x"), code::none);
  }
  // A folder whose name matches must not be listed among the files.
  fs::create_directory(dir.path() / "DATI" / "FOLDER.cad");
  const std::string folder = path("DATI");
  EXPECT_EQ(matchingFiles(folder + "\\*.cad"),
            (std::vector<std::string>{folder + "\\A.cad", folder + "\\B.cad", folder + "\\più.cad"}));
  // A question mark stands for one character here, so "più.cad" is left out.
  EXPECT_EQ(matchingFiles(folder + "\\?.cad"), (std::vector<std::string>{folder + "\\A.cad", folder + "\\B.cad"}));
  EXPECT_EQ(matchingFiles(folder + "\\*.xyz"), std::vector<std::string>{folder + "\\*.xyz"}) << "no match: as typed";
  EXPECT_EQ(matchingFiles(folder + "\\A.cad"), std::vector<std::string>{folder + "\\A.cad"});
}

}  // namespace
}  // namespace travex::platform
