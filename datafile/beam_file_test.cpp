#include "datafile/beam_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/typed_number.h"
#include "tests/support/test_beams.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/host_path.h"

namespace travex {
namespace {

using code = platform::RuntimeError;
using testing::FileEvent;
using testing::largest;
using testing::pontoon;
using testing::pontoonFile;
using testing::set;

void expectSameRecords(const Records& expected, const Records& got) {
  const Beam& a = expected.beam;
  const Beam& b = got.beam;
  EXPECT_EQ(a.spanCount, b.spanCount);
  EXPECT_EQ(a.spanCountText, b.spanCountText);
  EXPECT_EQ(a.conditionCount, b.conditionCount);
  EXPECT_EQ(a.conditionCountText, b.conditionCountText);
  EXPECT_TRUE(a.spanLength == b.spanLength);
  EXPECT_TRUE(a.spanLengthText == b.spanLengthText);
  EXPECT_TRUE(a.q == b.q && a.ms == b.ms && a.md == b.md) << "load values differ";
  EXPECT_TRUE(a.qText == b.qText && a.msText == b.msText && a.mdText == b.mdText) << "load texts differ";
  const DrawingOptions& o = expected.options;
  const DrawingOptions& p = got.options;
  EXPECT_EQ(o.shearWanted, p.shearWanted);
  EXPECT_EQ(o.momentScale, p.momentScale);
  EXPECT_EQ(o.momentScaleText, p.momentScaleText);
  EXPECT_EQ(o.shearScale, p.shearScale);
  EXPECT_EQ(o.shearScaleText, p.shearScaleText);
  EXPECT_EQ(o.lengthScale, p.lengthScale);
  EXPECT_EQ(o.lengthScaleText, p.lengthScaleText);
  EXPECT_EQ(o.axisDistance, p.axisDistance);
  EXPECT_EQ(o.axisDistanceText, p.axisDistanceText);
  EXPECT_EQ(o.drawingName, p.drawingName);
  EXPECT_EQ(o.spare, p.spare);
}

std::vector<std::string> pathsOf(const testing::MemoryFileSystem& files) {
  std::vector<std::string> names;
  for (const auto& file : files.files) names.push_back(file.first);
  return names;
}

class BeamFile : public ::testing::Test {
 protected:
  std::string record(const Records& r) {
    writeBeamFile("TRAVE", r.beam, r.options, files, recorder);
    return files.content("TRAVE.cad");
  }
  Records& readBack(const std::string& bytes) {
    files.files["TRAVE.cad"] = bytes;
    readBeamFile("TRAVE", got->beam, got->options, files, recorder);
    return *got;
  }
  std::vector<std::string> paths() const { return pathsOf(files); }

  testing::MemoryFileSystem files;
  std::vector<platform::RuntimeError> reported;
  platform::FileErrorReporter recorder = [this](platform::RuntimeError c) { reported.push_back(c); };
  std::unique_ptr<Records> got = std::make_unique<Records>();
};

TEST_F(BeamFile, RecordsTheWorkedExampleByteForByte) {
  EXPECT_EQ(record(*pontoon()), pontoonFile);
  EXPECT_EQ(paths(), std::vector<std::string>{"TRAVE.cad"});
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(files.openFiles(), 0u);
}

TEST_F(BeamFile, ReadsTheWorkedExampleBack) {
  expectSameRecords(*pontoon(), readBack(pontoonFile));
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(files.openFiles(), 0u);
}

TEST_F(BeamFile, NamesTheFileInTheFolderTheUserTyped) {
  writeBeamFile("DATI\\PONTE1", pontoon()->beam, pontoon()->options, files, recorder);
  EXPECT_EQ(files.content(testing::inFolder("DATI", "PONTE1.cad")), pontoonFile);
  readBeamFile("DATI\\PONTE1", got->beam, got->options, files, recorder);
  EXPECT_EQ(got->options.drawingName, "PONTE1");
  EXPECT_TRUE(reported.empty());
}

TEST_F(BeamFile, LargestBeamGoesThereAndBackUnchanged) {
  const auto beam = largest();
  const std::string bytes = record(*beam);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 4 + 2 * 19 + 6 * 19 * 57 + 11);
  EXPECT_TRUE(bytes.ends_with(",EOF"));
  EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
  EXPECT_GT(files.count(FileEvent::Kind::write), 1u);  // in more than one buffer
  expectSameRecords(*beam, readBack(bytes));
  EXPECT_TRUE(reported.empty());
}

// Conditions are the outer loop: span 1 and 2 of condition 1, then of 2.
TEST_F(BeamFile, WritesLoadConditionsAsTheOuterLoop) {
  auto r = pontoon();
  Beam& b = r->beam;
  set(b.spanCount, b.spanCountText, "2");
  set(b.conditionCount, b.conditionCountText, "2");
  for (int i = 1; i <= 2; ++i) {
    set(b.spanLength[i], b.spanLengthText[i], std::to_string(i));
    for (int k = 1; k <= 2; ++k) {
      const std::string id = std::to_string(k) + std::to_string(i);
      set(b.q[i][k], b.qText[i][k], id + "1");
      set(b.ms[i][k], b.msText[i][k], id + "2");
      set(b.md[i][k], b.mdText[i][k], id + "3");
    }
  }
  EXPECT_EQ(record(*r),
            " 2 ,2, 2 ,2, 1 ,1, 2 ,2,"
            " 111 ,111, 112 ,112, 113 ,113, 121 ,121, 122 ,122, 123 ,123,"
            " 211 ,211, 212 ,212, 213 ,213, 221 ,221, 222 ,222, 223 ,223,"
            " 1000 ,1000, 50 ,50, 0 ,PONTE1,S, 10 ,10, 500 ,500,EOF");
}

TEST_F(BeamFile, SpareComesBackInTheNextRecording) {
  std::string withSpare = pontoonFile;
  withSpare.replace(withSpare.find(" 0 ,PONTE1"), 3, " 3 ");
  EXPECT_EQ(readBack(withSpare).options.spare, 3.0f);
  EXPECT_EQ(record(*got), withSpare);
}

TEST_F(BeamFile, HatchingIsNeitherRecordedNorRead) {
  auto r = pontoon();
  r->options.hatched = "N";
  EXPECT_EQ(record(*r), pontoonFile);
  got->options.hatched = "N";
  EXPECT_EQ(readBack(pontoonFile).options.hatched, "N");
}

TEST_F(BeamFile, ShearSettingsAreRecordedWithoutTheShearDiagram) {
  auto r = pontoon();
  r->options.shearWanted = "N";
  r->options.axisDistance = 0;
  r->options.axisDistanceText.clear();
  EXPECT_TRUE(record(*r).ends_with(",N, 0 ,, 500 ,500,EOF"));
}

TEST_F(BeamFile, RecordingReplacesAnExistingFileCompletely) {
  files.files["TRAVE.cad"] = std::string(100000, 'X');
  EXPECT_EQ(record(*pontoon()), pontoonFile);
  EXPECT_EQ(paths(), std::vector<std::string>{"TRAVE.cad"});
}

// What the user typed is made durable: the recording is one synced
// replacement, committed once, never a write to the final name.
TEST_F(BeamFile, RecordingIsOneSyncedReplacement) {
  files.files["TRAVE.cad"] = "old";
  record(*pontoon());
  ASSERT_FALSE(files.events.empty());
  EXPECT_EQ(files.events.front().kind, FileEvent::Kind::replace);
  EXPECT_EQ(files.events.front().path, "TRAVE.cad");
  EXPECT_EQ(files.events.front().durability, platform::Durability::synced);
  EXPECT_EQ(files.count(FileEvent::Kind::commit, "TRAVE.cad"), 1u);
  EXPECT_EQ(files.count(FileEvent::Kind::open), 0u);
}

// A recording that fails anywhere leaves the old file as it was, removes
// what it wrote, and reports the failure once.
TEST_F(BeamFile, AFailedRecordingLeavesTheOldFileIntact) {
  struct Fault {
    const char* name;
    void (*inject)(testing::MemoryFileSystem&);
    platform::RuntimeError code;
  };
  const Fault faults[] = {
      {"disk full at the first write",
       [](testing::MemoryFileSystem& f) { f.failWrite({1, code::diskFull, {}, true}); }, code::diskFull},
      {"disk full from the second write on",
       [](testing::MemoryFileSystem& f) { f.failWrite({2, code::diskFull, {}, true}); }, code::diskFull},
      {"one failed write among good ones",
       [](testing::MemoryFileSystem& f) { f.failWrite({3, code::diskNotReady}); }, code::diskNotReady},
      {"failed sync, close or rename",
       [](testing::MemoryFileSystem& f) { f.failCommit("TRAVE.cad", code::diskFull); }, code::diskFull},
      {"cannot create the new file",
       [](testing::MemoryFileSystem& f) { f.failOpen("TRAVE.cad", code::pathFileAccess); }, code::pathFileAccess},
  };
  const auto beam = largest();
  for (const auto& fault : faults) {
    testing::MemoryFileSystem disk;
    reported.clear();
    disk.files["TRAVE.cad"] = pontoonFile;
    fault.inject(disk);
    writeBeamFile("TRAVE", beam->beam, beam->options, disk, recorder);
    EXPECT_EQ(disk.content("TRAVE.cad"), pontoonFile) << fault.name;
    EXPECT_EQ(pathsOf(disk), std::vector<std::string>{"TRAVE.cad"}) << fault.name;
    EXPECT_EQ(reported, std::vector<platform::RuntimeError>{fault.code}) << fault.name;
    EXPECT_EQ(disk.openFiles(), 0u) << fault.name;
  }
}

TEST_F(BeamFile, NoWriteFollowsAFailedOne) {
  files.failWrite({2, code::diskFull, {}, true});
  record(*largest());
  std::size_t failedWrites = 0;
  for (const auto& event : files.events)
    if (event.kind == FileEvent::Kind::write && event.result != code::none) ++failedWrites;
  EXPECT_EQ(failedWrites, 1u);
  EXPECT_EQ(files.count(FileEvent::Kind::write), 2u);
}

TEST_F(BeamFile, AFileCutShortStopsReadingWithInputPastEnd) {
  const std::string cut = pontoonFile.substr(0, pontoonFile.find(" 500 ,500"));
  got->options.shearScale = 77;
  Records& r = readBack(cut);
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::inputPastEnd});
  EXPECT_EQ(r.options.axisDistanceText, "10");  // what came before stays read
  EXPECT_EQ(r.options.shearScale, 77);
  EXPECT_EQ(files.openFiles(), 0u);
}

TEST_F(BeamFile, ReadFailuresAreReportedOnceAndStopTheReading) {
  files.files["TRAVE.cad"] = pontoonFile;
  files.failRead("TRAVE.cad", code::diskNotReady);
  readBeamFile("TRAVE", got->beam, got->options, files, recorder);
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::diskNotReady});
  EXPECT_EQ(files.count(FileEvent::Kind::read), 1u);
  EXPECT_EQ(files.openFiles(), 0u);

  reported.clear();
  files.clearFaults();
  files.failOpen("TRAVE.cad", code::diskNotReady);
  readBeamFile("TRAVE", got->beam, got->options, files, recorder);
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::diskNotReady});
}

TEST_F(BeamFile, NegativeValuesTakeThePlaceOfTheSpace) {
  auto r = pontoon();
  set(r->beam.ms[1][1], r->beam.msText[1][1], "-0.125");
  r->options.spare = -12345;
  const std::string bytes = record(*r);
  EXPECT_NE(bytes.find(",-.125 ,-0.125,"), std::string::npos);
  EXPECT_NE(bytes.find(",-12345 ,PONTE1,"), std::string::npos);
  expectSameRecords(*r, readBack(bytes));
}

// The file keeps 7 digits of a value; an 8-digit load comes back as typed.
TEST_F(BeamFile, EightDigitLoadsComeBackAsTyped) {
  auto r = pontoon();
  set(r->beam.q[1][1], r->beam.qText[1][1], "12345678");
  const std::string bytes = record(*r);
  EXPECT_NE(bytes.find(", 1.234568E+07 ,12345678,"), std::string::npos);
  EXPECT_EQ(readBack(bytes).beam.q[1][1], 12345678.0f);
}

// A value whose text does not read as its number (a file made or edited by
// hand): the records hold the text, and the value the field makes of it
// as the screens show it, and the pair is listed with both as written.
TEST_F(BeamFile, ATextThatDisagreesWithItsNumberGivesTheValueAndIsListed) {
  struct Case {
    const char* number;
    const char* text;
    float value;  // NaN: the field would refuse the text
    bool listed;
  };
  const float refused = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"1E+39", "5", 5, true},         {" 800", "900", 900, true},       {" 5", "5x", 5, true},
      {" 5", "", 0, true},             {" 5", "1.2.3", refused, true},   {"-2.5", "- 2.5", -2.5f, false},
      {" 5", "5.", 5, false},          {" 5", "005", 5, false},          {" 0", "", 0, false},
      {" .25", "0.250", 0.25f, false}, {" 1E+39", "1E+39", INFINITY, false},
      {" 1.234568E+07", "12345678", 1.234568E+07f, false},  // a length field holds 7 digits
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.number) + " / " + c.text;
    std::string bytes = pontoonFile;
    bytes.replace(bytes.find(" 5 ,5,"), 6, std::string(c.number) + " ," + c.text + ",");
    files.files["TRAVE.cad"] = bytes;
    got = std::make_unique<Records>();
    RecordedCounts recorded;
    readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
    EXPECT_EQ(got->beam.spanLengthText[1], c.text) << name;
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got->beam.spanLength[1])) << name;
    } else {
      EXPECT_EQ(got->beam.spanLength[1], c.value) << name;
    }
    ASSERT_EQ(recorded.discords.size(), c.listed ? 1u : 0u) << name;
    if (c.listed) {
      EXPECT_EQ(recorded.discords[0].value, &got->beam.spanLength[1]) << name;
      EXPECT_EQ(recorded.discords[0].number, std::string(c.number).substr(c.number[0] == ' ')) << name;
      EXPECT_EQ(recorded.discords[0].text, c.text) << name;
    }
    EXPECT_EQ(got->options.drawingName, "PONTE1") << name << ": the fields after it read as written";
  }

  // A count: the fields are read as the recorded number lays them out,
  // the records hold the text's count.
  files.files["TRAVE.cad"] = " 2 ,1, 1 ,1, 5 ,5, 4 ,4, 800 ,800, 0 ,0,-250 ,-250, 700 ,700, 0 ,0, 0 ,0,"
                             " 1000 ,1000, 50 ,50, 0 ,PONTE1,S, 10 ,10, 500 ,500,EOF";
  got = std::make_unique<Records>();
  RecordedCounts recorded;
  readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
  EXPECT_EQ(recorded.spanCount, 2);
  EXPECT_EQ(got->beam.spanCount, 1);
  EXPECT_EQ(got->options.drawingName, "PONTE1");
  ASSERT_EQ(recorded.discords.size(), 1u);
  EXPECT_EQ(recorded.discords[0].value, &got->beam.spanCount);
  EXPECT_EQ(recorded.discords[0].number, "2");

  // Recorded again, such a file agrees with itself.
  writeBeamFile("COPIA", got->beam, got->options, files, recorder);
  readBeamFile("COPIA", got->beam, got->options, files, recorder, &recorded);
  EXPECT_TRUE(recorded.discords.empty());
}

// A file that ends between a number and its text: the records keep the text
// they hold and the value its field makes of it, so that recording them
// and reading them back gives them again.
TEST_F(BeamFile, AFileEndingBetweenANumberAndItsTextLeavesTheRecordsAgreeing) {
  for (const std::string cut : {" 1 ,1, 1 ,1, 5 ", " 2 ", "1E3  25 &,\x01\x02"}) {
    SCOPED_TRACE(cut);
    files.files["TRAVE.cad"] = cut;
    got = std::make_unique<Records>();
    readBeamFile("TRAVE", got->beam, got->options, files, recorder);
    const Beam& b = got->beam;
    EXPECT_TRUE(textReadsAs(b.spanCountText, b.spanCount)) << b.spanCount << " / " << b.spanCountText;
    EXPECT_TRUE(textReadsAs(b.conditionCountText, b.conditionCount));
    EXPECT_TRUE(textReadsAs(b.spanLengthText[1], b.spanLength[1])) << b.spanLength[1];
  }
}

// Every file the programs write agrees with itself: the texts the field
// editor gives read as their numbers.
TEST(TextReadsAs, EveryTextTheFieldEditorGivesReadsAsItsNumber) {
  for (const char* typed : {"0", "5", "-5", "12.5", ".5", "-.25", "5.", "007", "123456789", "-0", "99999999"}) {
    const std::optional<float> value = numberAsTyped(typed);
    ASSERT_TRUE(value) << typed;
    EXPECT_TRUE(textReadsAs(typed, *value)) << typed;
  }
  EXPECT_FALSE(textReadsAs("5", std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(textReadsAs("1.2345678", 1.234568f)) << "8 digits that round to the 7 kept";
  EXPECT_FALSE(textReadsAs("1.234566", 1.234565f));
}

// A file written by hand: its counts say how its fields are laid out.
std::string handMadeFile(const std::string& spans, const std::string& conditions, int spanFields,
                         int conditionFields) {
  std::string file = spans + " ," + spans + "," + conditions + " ," + conditions + ",";
  const auto pair = [&file](int value) { file += std::to_string(value) + " ," + std::to_string(value) + ","; };
  for (int i = 1; i <= spanFields; ++i) pair(i);
  for (int k = 1; k <= conditionFields; ++k) {
    for (int i = 1; i <= spanFields; ++i) {
      pair(i * 100 + k);
      pair(1);
      pair(i * 1000 + k);
    }
  }
  return file + "1000 ,1000,50 ,50,0 ,FINE,S,10 ,10,500 ,500,EOF";
}

struct CountCase {
  const char* spans;
  const char* conditions;
  int spanFields, conditionFields;  // as the file holds them
  float spanCount;                  // as the records keep them
  const char* spanCountText;
  float conditionCount;
  const char* conditionCountText;
};

TEST_F(BeamFile, CountsOutsideTheTablesAreReadAlignedAndKeptAtTheLimits) {
  const CountCase cases[] = {
      {"25", "2", 25, 2, 19, "19", 2, "2"},
      {"3", "60", 3, 60, 3, "3", 57, "57"},
      {"99", "99", 99, 99, 19, "19", 57, "57"},
      {"2.5", "1.9", 2, 1, 2, "2", 1, "1"},
      {"0", "4", 0, 4, 0, "", 4, "4"},
      {"-3", "-1", 0, 0, 0, "", 0, ""},
      {"X", "1", 0, 1, 0, "", 1, "1"},
      {"5", "0", 5, 0, 5, "5", 0, ""},
      {"0", "1E+30", 0, 0, 0, "", 57, "57"},  // no span fields in any condition
  };
  for (const auto& c : cases) {
    got = std::make_unique<Records>();
    reported.clear();
    Records& r = readBack(handMadeFile(c.spans, c.conditions, c.spanFields, c.conditionFields));
    const std::string name = std::string(c.spans) + " x " + c.conditions;
    EXPECT_TRUE(reported.empty()) << name;
    EXPECT_EQ(r.beam.spanCount, c.spanCount) << name;
    EXPECT_EQ(r.beam.spanCountText, c.spanCountText) << name;
    EXPECT_EQ(r.beam.conditionCount, c.conditionCount) << name;
    EXPECT_EQ(r.beam.conditionCountText, c.conditionCountText) << name;
    EXPECT_EQ(r.options.drawingName, "FINE") << name;  // every field read as what it was written as
    EXPECT_EQ(r.options.shearScaleText, "500") << name;
    const int spans = std::min(c.spanFields, maxSpans), conditions = std::min(c.conditionFields, maxConditions);
    if (spans > 0 && conditions > 0) {
      EXPECT_EQ(r.beam.spanLengthText[spans], std::to_string(spans)) << name;
      EXPECT_EQ(r.beam.q[spans][conditions], spans * 100 + conditions) << name;
      EXPECT_EQ(r.beam.mdText[spans][conditions], std::to_string(spans * 1000 + conditions)) << name;
    }
  }
}

// Beside the counts fitted to the tables, the reader gives the counts as
// the file records them, so that batch drawing can refuse them by name.
TEST_F(BeamFile, GivesTheCountsAsRecordedBesideTheFittedOnes) {
  struct Recorded {
    const char *spans, *conditions;
    int spanFields, conditionFields;
    float spanCount, conditionCount;
  };
  const Recorded cases[] = {
      {"25", "2", 25, 2, 25, 2},
      {"2.5", "1.9", 2, 1, 2.5f, 1.9f},
      {"-3", "60", 0, 0, -3, 60},
      {"1E+30", "1", 19, 1, 1e30f, 1},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.spans) + " x " + c.conditions;
    files.files["TRAVE.cad"] = handMadeFile(c.spans, c.conditions, c.spanFields, c.conditionFields);
    got = std::make_unique<Records>();
    RecordedCounts recorded;
    readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
    EXPECT_TRUE(recorded.read) << name;
    EXPECT_EQ(recorded.spanCount, c.spanCount) << name;
    EXPECT_EQ(recorded.spanCountText, c.spans) << name;
    EXPECT_EQ(recorded.conditionCount, c.conditionCount) << name;
    EXPECT_EQ(recorded.conditionCountText, c.conditions) << name;
    EXPECT_LE(got->beam.spanCountText.size(), countTextWidth) << name;  // the records hold what fits
  }

  // A text wider than any count field is kept as recorded, up to its width.
  const std::string wide = "3." + std::string(78, '0');
  files.files["TRAVE.cad"] = "3 ," + wide + ",1 ,\"1 \",EOF";
  RecordedCounts recorded;
  readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
  EXPECT_EQ(recorded.spanCountText, wide.substr(0, RecordedCounts::recordedTextWidth));
  EXPECT_EQ(got->beam.spanCountText, "3") << "the count's own digits, as wide as its field";
  EXPECT_EQ(recorded.conditionCountText, "1 ");  // a quoted text as it stands
  EXPECT_EQ(got->beam.conditionCountText, "1 ");

  // Cut inside the counts: nothing recorded is given.
  files.files["TRAVE.cad"] = "3 ,3,";
  readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
  EXPECT_FALSE(recorded.read);
}

TEST_F(BeamFile, AHugeCountEndsAtTheEndOfTheFile) {
  Records& r = readBack(handMadeFile("1E+30", "1", 3, 1));
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::inputPastEnd});
  EXPECT_EQ(r.beam.spanCount, 19);
  EXPECT_EQ(r.beam.spanLengthText[3], "3");

  got = std::make_unique<Records>();
  reported.clear();
  readBack(handMadeFile("1", "1E+30", 1, 4));
  EXPECT_EQ(reported, std::vector<platform::RuntimeError>{code::inputPastEnd});
  EXPECT_EQ(got->beam.conditionCount, 57);
  EXPECT_EQ(got->beam.qText[1][4], "104");
}

// Counts that the records should never hold are recorded as they would be
// read back, so that the file stays aligned with its own counts.
TEST_F(BeamFile, RecordsOnlyCountsThatFit) {
  auto r = pontoon();
  r->beam.spanCount = 40;
  r->beam.spanCountText = "40";
  const std::string bytes = record(*r);
  EXPECT_TRUE(bytes.starts_with(" 19 ,19, 1 ,1,")) << bytes.substr(0, 20);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 4 + 2 * 19 + 6 * 19 + 11);
}

// Texts wider than their fields keep their meaning: they are kept whole (up
// to keptTextWidth), so that "SN" stays no answer and a name of 50
// characters stays too long, instead of becoming "S" and a name of 36. A
// count's text wider than its field gives way to the count's own digits.
TEST_F(BeamFile, OverlongTextsAreKeptWhole) {
  auto r = pontoon();
  r->beam.spanCountText = "001";
  r->beam.spanLengthText[1] = "123456789";
  r->beam.qText[1][1] = "1234567890";
  r->beam.mdText[1][1] = "-123456    X";
  r->options.momentScaleText = "1000000";
  r->options.drawingName = std::string(50, 'D');
  r->options.shearWanted = "SN";
  readBack(record(*r));
  EXPECT_EQ(got->beam.spanCountText, "1");
  EXPECT_EQ(got->beam.spanLengthText[1], "123456789");
  EXPECT_EQ(got->beam.qText[1][1], "1234567890");
  EXPECT_EQ(got->beam.mdText[1][1], "-123456    X");
  EXPECT_EQ(got->options.momentScaleText, "1000000");
  EXPECT_EQ(got->options.drawingName, std::string(50, 'D'));
  EXPECT_EQ(got->options.shearWanted, "SN");
  EXPECT_EQ(got->options.shearScaleText, "500");
  // Beyond what a reading keeps: cut there, and still no answer.
  r->options.shearWanted = "S" + std::string(100, 'N');
  readBack(record(*r));
  EXPECT_EQ(got->options.shearWanted, "S" + std::string(keptTextWidth - 1, 'N'));
}

TEST_F(BeamFile, ADrawingNameIsKeptUpToTheRecordedWidth) {
  auto r = pontoon();
  r->options.drawingName = std::string(300, 'D');
  readBack(record(*r));
  EXPECT_EQ(got->options.drawingName, std::string(recordedNameWidth, 'D'));
  EXPECT_EQ(got->options.shearWanted, "S");
}

// Texts a hand-made file gave in quotes are recorded so that they read
// back as they are.
TEST_F(BeamFile, QuotedTextsReadBackAsTheyWere) {
  std::string quoted = pontoonFile;
  quoted.replace(quoted.find("PONTE1"), 6, "\" A,B \"");
  readBack(quoted);
  EXPECT_EQ(got->options.drawingName, " A,B ");
  const std::string bytes = record(*got);
  EXPECT_EQ(bytes, quoted);
  got = std::make_unique<Records>();
  EXPECT_EQ(readBack(bytes).options.drawingName, " A,B ");
}

// A number field whose text is no number holds what the field editor makes
// of that text, and is listed for batch drawing to refuse; one past the
// singles is an infinity, for the screens and batch drawing to refuse.
TEST_F(BeamFile, NumberFieldsThatAreNoNumbersAreReadAsTheFieldWouldAndListed) {
  std::string bad = pontoonFile;
  bad.replace(bad.find(" 800 ,800"), 9, "0x10 ,0x10");
  bad.replace(bad.find("-250 ,-250"), 10, "1.2.3 ,1.2.3");
  bad.replace(bad.find(" 1000 ,1000"), 11, "1E+99 ,1E+99");
  files.files["TRAVE.cad"] = bad;
  got = std::make_unique<Records>();
  RecordedCounts recorded;
  readBeamFile("TRAVE", got->beam, got->options, files, recorder, &recorded);
  const Records& r = *got;
  EXPECT_EQ(r.beam.q[1][1], 10);
  EXPECT_EQ(r.beam.qText[1][1], "0x10");
  EXPECT_TRUE(std::isnan(r.beam.md[1][1]));
  EXPECT_EQ(r.options.momentScale, std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.options.shearScale, 500);
  EXPECT_TRUE(reported.empty());
  ASSERT_EQ(recorded.notNumbers.size(), 2u);
  EXPECT_EQ(recorded.notNumbers[0].value, &r.beam.q[1][1]);
  EXPECT_EQ(recorded.notNumbers[0].text, "0x10");
  EXPECT_EQ(recorded.notNumbers[1].value, &r.beam.md[1][1]);
  EXPECT_EQ(recorded.notNumbers[1].text, "1.2.3");
  // Recorded again, what cannot be written as a number is written as its word.
  const std::string again = record(r);
  EXPECT_NE(again.find(" nan ,1.2.3,"), std::string::npos) << again;
  EXPECT_NE(again.find(" inf ,1E+99,"), std::string::npos) << again;
}

}  // namespace
}  // namespace travex
