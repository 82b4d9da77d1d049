// Files the user received or finds on the disk, end to end through the
// screens: data files in capitals from old disks, recorded drawing names the
// field cannot hold, and links and stale temporaries beside the files the
// program records and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/support/test_beams.h"

namespace travex::e2e {
namespace {

namespace fs = std::filesystem;

// The one-span beam's data file, drawing `drawingName`.
std::string beamFileDrawing(const std::string& drawingName) {
  std::string file = testing::pontoonFile;
  const std::string recorded = ",PONTE1,";
  file.replace(file.find(recorded), recorded.size(), "," + drawingName + ",");
  return file;
}

struct ReceivedFiles : ProgramRun {
  // Reads `name` on the opening screen, records nothing, and PgDn through
  // the counts, lengths and loads to the drawing options.
  ::testing::AssertionResult readUpToTheOptions(const char* binary, const char* name) {
    if (auto started = start(binary); !started) return started;
    enterEach({"S", name});
    typeThen("N", "PgDn");
    if (auto shown = shows(countsMark); !shown) return shown;
    t().sendKeys({"PgDn", "PgDn", "PgDn"});
    return shows(optionsMark);
  }
  std::vector<std::string> namesInFolder(const fs::path& where) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A typed PONTE1 finds PONTE1.CAD when there is no PONTE1.cad; with both,
// the lower-case one, the one this program records, is read.
TEST_F(ReceivedFiles, ADataFileInCapitalsIsFoundByItsTypedName) {
  folder.write("PONTE1.CAD", beamFileDrawing("DAVECCHIO"));
  ASSERT_TRUE(readUpToTheOptions(TRAVEX_DXF_BINARY, "PONTE1"));
  EXPECT_EQ(t().bells(), 0) << t().dump();
  EXPECT_EQ(t().text(18, 29, 37), "DAVECCHIO") << t().dump();
  t().sendKey("PgDn");
  ASSERT_TRUE(drawingDone());
  EXPECT_TRUE(fs::exists(folder.path() / "DAVECCHIO.DXF"));
  t().sendKey("Enter");
  endWithEsc();

  folder.write("PONTE1.cad", beamFileDrawing("DANUOVO"));
  ASSERT_TRUE(readUpToTheOptions(TRAVEX_DXB_BINARY, "PONTE1"));
  EXPECT_EQ(t().text(18, 29, 35), "DANUOVO") << t().dump();
  endWithEsc();
}

// A received data file whose drawing name the field cannot hold: the
// screen shows it and refuses PgDn with the beep and the cursor on the
// name; nothing is drawn anywhere.
TEST_F(ReceivedFiles, ARecordedNameTheFieldCannotHoldIsShownAndRefusedOnPgDn) {
  const struct {
    const char* what;
    std::string name;
    std::string shown;  // what the field shows
  } cases[] = {
      {"climbs out of the folder", "..\\..\\X", "..\\..\\X"},
      {"longer than the field", std::string(40, 'L'), std::string(35, 'L') + "\u00bb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("RICEVUTO.cad", beamFileDrawing(c.name));
    ASSERT_TRUE(readUpToTheOptions(TRAVEX_DXF_BINARY, "RICEVUTO"));
    EXPECT_EQ(t().text(18, 29, 64).substr(0, c.shown.size()), c.shown) << t().dump();
    const int bellsBefore = t().bells();
    t().sendKey("PgDn");
    ASSERT_TRUE(t().waitFor([&] { return t().bells() > bellsBefore; })) << t().dump();
    EXPECT_TRUE(t().waitFor([&] { return t().cursorRow() == 18 && t().cursorColumn() == 29; })) << t().dump();
    t().settle(PtyTerminal::Duration{100});
    EXPECT_EQ(t().text(22, 31, 47), std::string(17, ' ')) << "no drawing started\n" << t().dump();
    endWithEsc();
    EXPECT_EQ(namesInFolder(folder.path()), std::vector<std::string>{"RICEVUTO.cad"});
    EXPECT_FALSE(fs::exists(folder.path().parent_path().parent_path() / "X.DXF"));
  }
}

// A data file and a drawing that are symbolic links are replaced where
// they point, the links staying; a stale temporary of a killed run is
// removed when its name is written, and a link planted where a temporary
// could go is neither read, written through, nor in the way.
TEST_F(ReceivedFiles, LinksAndStaleTemporariesBesideTheFiles) {
  fs::create_directory(folder.path() / "archivio");
  folder.write("archivio/PONTE.cad", "old recording");
  folder.write("archivio/TRAVE.DXF", "old drawing");
  folder.write("vittima", "not to be touched");
  fs::create_symlink("archivio/PONTE.cad", folder.path() / "PONTE.cad");
  fs::create_symlink("archivio/TRAVE.DXF", folder.path() / "TRAVE.DXF");
  folder.write("archivio/.PONTE.cad.Xy12Ab.tmp", "stale");
  fs::create_symlink("../vittima", folder.path() / "archivio" / ".TRAVE.DXF.Zz99Qq.tmp");

  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  ASSERT_TRUE(typicalPass([this] {
    enterEach({"N", "S"});
    typeThen("PONTE", "PgDn");
  }));
  ASSERT_TRUE(drawingDone());
  t().sendKey("Enter");
  endWithEsc();

  EXPECT_TRUE(fs::is_symlink(folder.path() / "PONTE.cad"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "TRAVE.DXF"));
  const std::string recorded = folder.read("archivio/PONTE.cad");
  EXPECT_EQ(recorded.substr(0, 12), " 2 ,2, 1 ,1,");
  EXPECT_EQ(recorded.substr(recorded.size() - 4), ",EOF");
  const std::string drawn = folder.read("archivio/TRAVE.DXF");
  EXPECT_EQ(drawn.substr(0, 20), "0\nSECTION\n2\nENTITIES") << drawn.substr(0, 40);
  EXPECT_EQ(folder.read("vittima"), "not to be touched");
  EXPECT_TRUE(fs::is_symlink(folder.path() / "archivio" / ".TRAVE.DXF.Zz99Qq.tmp"));
  EXPECT_EQ(namesInFolder(folder.path() / "archivio"),
            (std::vector<std::string>{".TRAVE.DXF.Zz99Qq.tmp", "PONTE.cad", "TRAVE.DXF"}));
}

}  // namespace
}  // namespace travex::e2e
