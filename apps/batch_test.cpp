// Batch drawing, end to end: the real programs started with arguments in a
// fresh folder, without a terminal (a new session, no controlling terminal,
// standard input from /dev/null).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/editions.h"
#include "datafile/beam_file.h"
#include "platform/real_file_system.h"
#include "platform/system_clock.h"
#include "tests/support/drawing_readers.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"

namespace travex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What a finished program left behind. The status keeps its -1 when the program could not be
// started or waited for, or was ended by a signal; an exit status is 0 to 255, so the two cannot
// be mistaken for each other.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// A program started in `dir`, its output and errors caught in files.
struct Started {
  // Stays -1 when fork fails, which waitBinary() takes as nothing to wait for.
  pid_t pid = -1;
  // A folder apart from the program's own, so that the two captured files never show among the
  // drawings and temporaries a test looks for. It must live until waitBinary() has read them; the
  // pointer lets a Started be returned without the folder changing.
  std::unique_ptr<TempDir> io = std::make_unique<TempDir>();
};

// Starts a program in `dir`; `fileLimit` caps the size of the files it
// writes (RLIMIT_FSIZE).
Started startBinary(const char* binary, const std::vector<std::string>& args, const TempDir& dir,
                    rlim_t fileLimit = RLIM_INFINITY) {
  // The parent returns at once with the child still running, which the tests of two runs at a time
  // need; waitBinary() collects it. In the child no path leads back into the test: each one ends
  // in _exit() or in the program itself.
  Started started;
  const std::string outPath = *started.io / "out", errPath = *started.io / "err";
  const pid_t child = ::fork();
  // From here the child is a copy of the test process, so it leaves by _exit(), not exit(): the
  // test's exit handlers and its copied output buffers must not run a second time. The statuses
  // 120, 121 and 122 tell which step failed: entering the folder, opening the three streams, or
  // starting the program.
  if (child == 0) {
    ::setsid();
    if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(121);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // By default SIGXFSZ kills a process that writes past its limit. An ignored signal stays
    // ignored across execv(), and the limit is kept too, so the program sees a write that fails
    // and can report it. The limit holds for each file the process writes, the captured output and
    // errors included, so it must leave room for the messages.
    if (fileLimit != RLIM_INFINITY) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileLimit, fileLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // execv() takes pointers to non-const characters but does not change them, hence the casts.
    // The texts belong to `args`, which is alive until the program replaces the process, and the
    // list must end with the null pointer added below.
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::unsetenv("TERM");
    ::execv(binary, argv.data());
    ::_exit(122);
  }
  started.pid = child;
  return started;
}

// Blocks until the program has ended and only then reads its output, so that both texts are whole.
// After a SIGKILL it is called just to collect the dead process, and its status is then -1.
Finished waitBinary(const Started& started) {
  Finished finished;
  int status = 0;
  // A pid of -1 would make waitpid() wait for any child of the test, hence the check before it. An
  // end by signal fails WIFEXITED and leaves the status at -1.
  if (started.pid > 0 && ::waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status)) {
    finished.status = WEXITSTATUS(status);
  }
  finished.out = started.io->read("out");
  finished.err = started.io->read("err");
  return finished;
}

// Runs a program in `dir` and waits for it.
Finished runBinary(const char* binary, const std::vector<std::string>& args, const TempDir& dir,
                   rlim_t fileLimit = RLIM_INFINITY) {
  // The temporary Started lives to the end of this expression, so its folder is still there while
  // waitBinary() reads from it.
  return waitBinary(startBinary(binary, args, dir, fileLimit));
}

// A beam of two spans under two load conditions, every text typed as its
// number, with the shear diagram.
std::unique_ptr<Records> ponteBeam() {
  // The reference beam of the suite. Its values are the ones typePonteBeam() types through the
  // screens, so a change here must be made there too, or the comparisons of the two ways of
  // drawing fail.
  auto records = std::make_unique<Records>();
  Beam& beam = records->beam;
  // Sets number and text together, because batch drawing refuses a value whose text does not read
  // as its number: 4.5 goes with "4.5". A test that changes one of these fields later must change
  // the other with it.
  auto set = [](float& value, std::string& text, float number, const char* typed) {
    value = number;
    text = typed;
  };
  set(beam.spanCount, beam.spanCountText, 2, "2");
  set(beam.conditionCount, beam.conditionCountText, 2, "2");
  set(beam.spanLength[1], beam.spanLengthText[1], 5, "5");
  set(beam.spanLength[2], beam.spanLengthText[2], 4.5f, "4.5");
  // One row for each span and condition. The MD of span 1 and the MS of span 2 are the moment at
  // the same middle support, so they are equal within a condition: -2500 in the first, -1800 in
  // the second. The outer ends have 0.
  const struct {
    int span, condition;
    float q, ms, md;
    const char *qText, *msText, *mdText;
  } loads[] = {
      {1, 1, 800, 0, -2500, "800", "0", "-2500"},   {2, 1, 800, -2500, 0, "800", "-2500", "0"},
      {1, 2, 1200, 0, -1800, "1200", "0", "-1800"}, {2, 2, 400, -1800, 0, "400", "-1800", "0"},
  };
  for (const auto& l : loads) {
    set(beam.q[l.span][l.condition], beam.qText[l.span][l.condition], l.q, l.qText);
    set(beam.ms[l.span][l.condition], beam.msText[l.span][l.condition], l.ms, l.msText);
    set(beam.md[l.span][l.condition], beam.mdText[l.span][l.condition], l.md, l.mdText);
  }
  DrawingOptions& options = records->options;
  set(options.momentScale, options.momentScaleText, 1000, "1000");
  set(options.lengthScale, options.lengthScaleText, 50, "50");
  set(options.shearScale, options.shearScaleText, 500, "500");
  set(options.axisDistance, options.axisDistanceText, 10, "10");
  // Without an extension: the edition's own is added when drawing, so that the same records give
  // PONTE1.DXF or PONTE1.DXB.
  options.drawingName = "PONTE1";
  return records;
}

// Writes the records as a data file; `name` goes without its extension, since ".cad" is added in
// the writing: dir / "A" becomes A.cad.
void record(const Records& records, const std::string& name) {
  platform::RealFileSystem files;
  // FAIL() returns from this lambda alone: the test is marked as failed but goes on, and a later
  // line may then fail as well for want of the file.
  writeBeamFile(name, records.beam, records.options, files, [&](platform::RuntimeError code) {
    FAIL() << "recording " << name << " failed with " << code;
  });
}

// The drawing written straight from the records, in-process.
std::string drawDirectly(const Edition& edition, Records& records, const TempDir& dir) {
  // Gives the bytes to compare a program's drawing with, free of the command line, the data file
  // and the checks between them. The caller's records are changed (their drawing name), so the
  // tests pass freshly made ones. Each call writes the same "direct" file again, hence the text is
  // returned and not the path.
  platform::RealFileSystem files;
  platform::SystemClock clock;
  DrawingOutput output{files, clock, [](platform::RuntimeError code) { FAIL() << "drawing failed with " << code; }};
  records.options.drawingName = dir / "direct";
  edition.writeDrawing(records.beam, records.options, records.run, output);
  return dir.read("direct" + std::string(edition.extension));
}

// The edition is held as the function that gives it, beside the path of the program built for it,
// so that one test body can compare the program with its edition's writer called in-process.
struct EditionCase {
  const Edition& (*edition)();
  const char* binary;
};
// Found by googletest through the parameter's namespace; without it a failure would show the raw
// bytes of the struct in place of the program's name.
void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.edition().programName; }

// Runs each test once for each edition. Googletest makes a new fixture for every test, so `dir`
// starts fresh and no drawing of one test can be taken for another's.
class BatchDrawing : public ::testing::TestWithParam<EditionCase> {
 protected:
  const Edition& edition() const { return GetParam().edition(); }
  Finished run(const std::vector<std::string>& args, rlim_t fileLimit = RLIM_INFINITY) const {
    return runBinary(GetParam().binary, args, dir, fileLimit);
  }
  // The extension with its dot and in capitals, as ".DXF", ready to be put after a drawing name.
  std::string ext() const { return std::string(edition().extension); }

  TempDir dir;
};

// Two data files in one run, checked against the drawing made in-process, then one without
// hatching. The second file is in DATI but records DISEGNI\TRAVE2, which shows that a recorded
// name starts from the current folder, not from the data file's, and that its backslash becomes a
// folder separator.
TEST_P(BatchDrawing, WritesTheSameBytesAsTheDrawingWrittenFromTheRecords) {
  auto records = ponteBeam();
  record(*records, dir / "PONTE1");
  fs::create_directory(dir.path() / "DATI");
  records->options.drawingName = "DISEGNI\\TRAVE2";
  fs::create_directory(dir.path() / "DISEGNI");
  record(*records, dir / "DATI/TRAVE2");

  // The first name has its extension and the second has not, so both ways of finding a data file
  // are tried.
  const Finished done = run({"PONTE1.cad", "DATI/TRAVE2"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.err, "");
  const std::string hatched = drawDirectly(edition(), *ponteBeam(), dir);
  ASSERT_FALSE(hatched.empty());
  // Compared inside EXPECT_TRUE so that a difference does not print two whole drawings; the same
  // is done wherever drawings are compared here.
  EXPECT_TRUE(dir.read("PONTE1" + ext()) == hatched);
  EXPECT_TRUE(dir.read("DISEGNI/TRAVE2" + ext()) == hatched);
  EXPECT_NE(done.out.find("PONTE1.cad: PONTE1" + ext() + " scritto, "), std::string::npos) << done.out;
  // The leading line break makes sure that the second report starts a line of its own.
  EXPECT_NE(done.out.find("\nDATI/TRAVE2: DISEGNI/TRAVE2" + ext() + " scritto, "), std::string::npos) << done.out;
  // Matches an elapsed time under ten seconds: the last digit is left open and the others must be
  // 0.
  EXPECT_NE(done.out.find(" segmenti, tempo 00:00:0"), std::string::npos) << done.out;
  EXPECT_EQ(done.out.find('\x1b'), std::string::npos) << "terminal output in batch use";

  auto flat = ponteBeam();
  flat->options.hatched = "N";
  const std::string unhatched = drawDirectly(edition(), *flat, dir);
  EXPECT_NE(unhatched, hatched);
  // The name of -o is given with the extension, which is taken off before the edition's is added:
  // the file is PIANO.DXF, not PIANO.DXF.DXF.
  const Finished plain = run({"--no-hatch", "-o", "PIANO" + ext(), "PONTE1.cad"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(dir.read("PIANO" + ext()) == unhatched);
}

// The beam of ponteBeam() typed through the screens, recorded as PONTE1.cad
// and drawn as PONTE1 by the interactive program.
void typePonteBeam(testing::PtyTerminal& t) {
  // Every form is waited for by a text of its own before its keys are sent, so that none of them
  // reach the form before. A failed ASSERT returns from this function only, and the calling test
  // goes on to its next check.
  ASSERT_TRUE(t.waitForScreenText(" TRAVEX ")) << t.dump();
  t.type("N");
  t.sendKey("Enter");
  t.type("S");
  t.sendKey("Enter");
  t.type("PONTE1");
  t.sendKey("PgDn");
  ASSERT_TRUE(t.waitForScreenText("Inserisci il  numero")) << t.dump();
  t.type("2");
  t.sendKey("Enter");
  t.type("2");
  t.sendKey("PgDn");
  ASSERT_TRUE(t.waitForScreenText("LUNGHEZZA DELLE CAMPATE")) << t.dump();
  t.type("5");
  t.sendKey("Enter");
  t.type("4.5");
  t.sendKey("PgDn");
  // The fields of a condition in the order of its form: Q, MS and MD of span 1, then of span 2.
  // They are the loads of ponteBeam().
  const char* const conditions[2][6] = {{"800", "0", "-2500", "800", "-2500", "0"},
                                        {"1200", "0", "-1800", "400", "-1800", "0"}};
  for (const auto& condition : conditions) {
    ASSERT_TRUE(t.waitForScreenText("CONDIZIONE DI CARICO NUMERO")) << t.dump();
    for (int field = 0; field < 6; ++field) {
      t.type(condition[field]);
      // Enter goes on to the next field; PgDn on the sixth closes the form.
      t.sendKey(field == 5 ? "PgDn" : "Enter");
    }
  }
  ASSERT_TRUE(t.waitForScreenText("Scala Momento")) << t.dump();
  // The order is the form's, not that of the records: 1000 is the moment scale, 500 the shear
  // scale, 50 the length scale and 10 the distance between the axes, as in ponteBeam().
  for (const char* answer : {"S", "1000", "500", "50", "10", "S"}) {
    t.type(answer);
    t.sendKey("Enter");
  }
  t.type("PONTE1");
  t.sendKey("PgDn");
  // Shown when the drawing is done; the longer wait leaves time for the drawing itself.
  ASSERT_TRUE(t.waitForScreenText("Tempo Di Elaborazione", std::chrono::seconds(20))) << t.dump();
  t.sendKey("Enter");
  t.sendKey("Esc");
  EXPECT_EQ(t.waitExit(), 0);
}

// The same beam drawn in three ways, through the screens, from the file they recorded, and
// in-process, must give the same bytes. The inner block ends the terminal before the files are
// read.
TEST_P(BatchDrawing, DrawsWhatTheInteractivePassDrawsFromTheSameInput) {
  {
    testing::PtyOptions options;
    options.workingDirectory = dir.path().string();
    testing::PtyTerminal t(GetParam().binary, options);
    typePonteBeam(t);
  }
  ASSERT_TRUE(fs::exists(dir / "PONTE1.cad"));
  // Batch drawing writes the same name, so the typed drawing is moved aside first; otherwise it
  // would be replaced and the comparison would be of one file with itself.
  fs::rename(dir / ("PONTE1" + ext()), dir / ("TYPED" + ext()));
  const Finished done = run({"PONTE1.cad"});
  EXPECT_EQ(done.status, 0) << done.err;
  const std::string typed = dir.read("TYPED" + ext());
  ASSERT_FALSE(typed.empty());
  EXPECT_TRUE(dir.read("PONTE1" + ext()) == typed);
  EXPECT_TRUE(drawDirectly(edition(), *ponteBeam(), dir) == typed);
}

// Extras given when the screens start hold for the drawing of every pass,
// and the drawing is the one batch drawing makes with the same extras.
TEST_P(BatchDrawing, ExtrasGivenAtStartHoldForTheScreensDrawings) {
  // One list for both runs, so that the screens and batch drawing cannot be given different
  // extras.
  const std::vector<std::string> extras = {"--inviluppo", "--strati", "--svg"};
  {
    testing::PtyOptions options;
    options.workingDirectory = dir.path().string();
    options.args = extras;
    testing::PtyTerminal t(GetParam().binary, options);
    typePonteBeam(t);
  }
  const std::string typed = dir.read("PONTE1" + ext());
  ASSERT_FALSE(typed.empty());
  EXPECT_TRUE(fs::exists(dir / "PONTE1.svg"));
  EXPECT_NE(typed.find("COND_02"), std::string::npos);
  EXPECT_NE(typed.find("INVILUPPO"), std::string::npos);
  // Must differ from the plain drawing: if both runs ignored the extras, the comparison at the end
  // would still hold and show nothing.
  EXPECT_TRUE(typed != drawDirectly(edition(), *ponteBeam(), dir));
  fs::rename(dir / ("PONTE1" + ext()), dir / ("TYPED" + ext()));
  std::vector<std::string> args = extras;
  args.push_back("PONTE1.cad");
  const Finished done = run(args);
  EXPECT_EQ(done.status, 0) << done.err;
  // The picture is named after the drawing, on the same line, and ends the line because no later
  // extra was asked for.
  EXPECT_NE(done.out.find(", PONTE1.svg scritto\n"), std::string::npos) << done.out;
  EXPECT_TRUE(dir.read("PONTE1" + ext()) == typed);
}

// The old drawing of the name stays byte for byte; the temporary goes.
TEST_P(BatchDrawing, DiskFullWhileDrawingIsReportedOnceAndTheFileCountsAsFailed) {
  record(*ponteBeam(), dir / "PONTE1");
  // The length is given because the text holds a zero byte, which would otherwise end it: 14
  // letters and blanks, then the zero, CR and LF make 17. With these bytes a copy that stops at a
  // zero or changes line ends would be noticed.
  const std::string old = std::string("an old drawing\0\r\n", 17);
  dir.write("PONTE1" + ext(), old);
  // 2000 bytes are too few for the drawing but enough for the one line of the message.
  const Finished done = run({"PONTE1.cad"}, 2000);
  EXPECT_EQ(done.status, 1);
  // The whole error output is compared, so a second report of the same failure would be seen. The
  // file error is named, not "disegno incompleto", because drawOrReport() looks at the first error
  // before it looks at whether the drawing is complete.
  EXPECT_EQ(done.err, std::string(edition().programName) + ": PONTE1.cad: PONTE1" + ext() + ": Disco pieno\n");
  EXPECT_EQ(done.out, "");
  EXPECT_EQ(dir.read("PONTE1" + ext()), old);
  // Temporaries have names that begin with a dot; none may be left after the failed write.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// The name of each case is its extension without the dot, since googletest takes only letters,
// digits and underscores in a test name.
INSTANTIATE_TEST_SUITE_P(BothEditions, BatchDrawing,
                         ::testing::Values(EditionCase{&dxfEdition, TRAVEX_DXF_BINARY},
                                           EditionCase{&dxbEdition, TRAVEX_DXB_BINARY}),
                         [](const auto& test) { return std::string(test.param.edition().extension).substr(1); });

// A recorded beam written as its fields: n spans, m load conditions, every
// span of the same length and loads.
struct CadFile {
  // Kept as text, not numbers, so that a test can write what no number could hold, such as "0x10"
  // or "1.2.3". The defaults make a file that is drawn as it stands, so one changed field is the
  // only reason for a refusal.
  std::string spans = "1", conditions = "1";
  // `lastLength` is the length of the last span alone: with 3 spans and "0" the refusal must name
  // span 3, which shows that the lengths are looked at up to the end and that the span is counted
  // from 1.
  std::string length = "5", lastLength = "5";
  std::string momentScale = "1000", lengthScale = "50";
  std::string drawingName = "PONTE1", shearWanted = "S";
  std::string shearScale = "500";
  std::string q = "800";  // of every span and condition
  // Given, it is written in place of the number's own text, so that number and text disagree; two
  // quotation marks write an empty text.
  std::string conditionsText;  // when not the number's own
  std::string lastLengthText;  // when not the number's own

  // Writes the fields in the order the data file has them: the counts, the lengths, the loads
  // condition by condition, the scales of moments and lengths, the drawing name, the shear answer,
  // then the distance between the axes before the shear scale. The order must stay the reader's,
  // or values would be read into their neighbours.
  std::string text() const {
    std::string fields;
    // A number is two fields, the value and its text. A positive value has a blank where a
    // negative one has its sign: "5" gives " 5 ,5," and "-4" gives "-4 ,-4,".
    auto number = [&](const std::string& n) { fields += (n[0] == '-' ? n : " " + n) + " ," + n + ","; };
    // Cuts to a whole number, so that a count of 2.5 is followed by the lengths and loads of 2
    // spans: the file is then whole, and it is the count that is refused, not a missing field.
    auto countOf = [](const std::string& n) { return static_cast<int>(std::stof(n)); };
    number(spans);
    if (conditionsText.empty()) {
      number(conditions);
    } else {
      fields += " " + conditions + " ," + conditionsText + ",";
    }
    const int n = countOf(spans), m = countOf(conditions);
    // One length fewer than the spans, since the last is written apart. With a count of 0 the last
    // one is still written.
    for (int i = 1; i < n; ++i) number(length);
    if (lastLengthText.empty()) {
      number(lastLength);
    } else {
      fields += " " + lastLength + " ," + lastLengthText + ",";
    }
    // Three values for each span in each condition: the load, 0 for MS and -250 for MD. All the
    // triples are alike, so their order does not matter.
    for (int load = 0; load < n * m; ++load) {
      number(q);
      number("0");
      number("-250");
    }
    number(momentScale);
    number(lengthScale);
    fields += " 0 ," + drawingName + "," + shearWanted + ",";
    number("10");
    number(shearScale);
    // The closing mark makes the file whole; CUT.cad, in a test below, is this text without its
    // second half and is refused as incomplete.
    return fields + "EOF";
  }
};

// `what` is also the test's name, so it may hold only letters, digits and underscores, and must
// not be repeated in the table.
struct Refusal {
  const char* what;
  CadFile file;
  const char* message;  // what follows "travex-dxf: B.cad: "
};
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

class BatchRefusal : public ::testing::TestWithParam<Refusal> {};

// The whole error output is compared, so one refusal must give one line and nothing else. The
// drawing looked for is PONTE1.DXF, the default name of CadFile; cases with another name rely on
// the status and on the empty output.
TEST_P(BatchRefusal, IsNamedAndNothingIsDrawn) {
  const TempDir dir;
  dir.write("B.cad", GetParam().file.text());
  const Finished done = runBinary(TRAVEX_DXF_BINARY, {"B.cad"}, dir);
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err, std::string("travex-dxf: B.cad: ") + GetParam().message + "\n");
  EXPECT_EQ(done.out, "");
  EXPECT_FALSE(fs::exists(dir / "PONTE1.DXF"));
}

// Starts from the file that can be drawn and lets a captureless lambda, which converts to the
// plain function pointer, change it.
CadFile with(void (*change)(CadFile&)) {
  CadFile file;
  change(file);
  return file;
}

// The rules are tried in a fixed order and the first refusal is named, so each case must pass the
// rules before its own. The counts are named as recorded: 20 stays 20, though the reader would fit
// it to 19. The cases too large to draw hold valid numbers: 800 on a span of 5 is about 800 x 25 /
// 8 = 2500 at midspan, and at a scale of 1E-32 that is 2.5E+35, past the 1E+35 that can be written
// exactly.
INSTANTIATE_TEST_SUITE_P(
    ScreensRefuseIt, BatchRefusal,
    ::testing::Values(
        Refusal{"NoSpans", with([](CadFile& f) { f.spans = "0"; }),
                "numero delle campate = 0: deve essere un numero intero da 1 a 19"},
        Refusal{"TwentySpans", with([](CadFile& f) { f.spans = "20"; }),
                "numero delle campate = 20: deve essere un numero intero da 1 a 19"},
        Refusal{"HalfSpan", with([](CadFile& f) { f.spans = "2.5"; }),
                "numero delle campate = 2.5: deve essere un numero intero da 1 a 19"},
        Refusal{"HalfConditionRecordedWithTheTextOfOne",
                with([](CadFile& f) { f.conditions = "1.5"; f.conditionsText = "1"; }),
                "numero delle condizioni di carico: numero 1.5 e testo 1 discordi"},
        Refusal{"HalfConditionRecordedWithoutText",
                with([](CadFile& f) { f.conditions = "1.5"; f.conditionsText = "\"\""; }),
                "numero delle condizioni di carico: numero 1.5 e testo vuoto discordi"},
        Refusal{"TooManyConditions", with([](CadFile& f) { f.conditions = "58"; }),
                "numero delle condizioni di carico = 58: deve essere un numero intero da 1 a 57"},
        Refusal{"ZeroSpan", with([](CadFile& f) { f.spans = "3", f.lastLength = "0"; }),
                "luce della campata 3 = 0: deve essere maggiore di 0"},
        Refusal{"NegativeSpan", with([](CadFile& f) { f.spans = "2", f.lastLength = "-4"; }),
                "luce della campata 2 = -4: deve essere maggiore di 0"},
        Refusal{"LengthPastTheSinglesRecordedWithTheTextOfFive",
                with([](CadFile& f) { f.lastLength = "1E+39"; f.lastLengthText = "5"; }),
                "luce della campata 1: numero 1E+39 e testo 5 discordi"},
        Refusal{"LengthWithATextThatIsNoNumber", with([](CadFile& f) { f.lastLength = "5"; f.lastLengthText = "5x"; }),
                "luce della campata 1: numero 5 e testo 5x discordi"},
        Refusal{"LoadPastTheSingles", with([](CadFile& f) { f.q = "1E+39"; }),
                "Q della campata 1, condizione di carico 1 = 1E+39: deve essere un numero entro ±3.4E+38"},
        Refusal{"LoadFarPastTheSingles", with([](CadFile& f) { f.q = "1e999"; }),
                "Q della campata 1, condizione di carico 1 = 1e999: deve essere un numero entro ±3.4E+38"},
        Refusal{"LoadNoNumber", with([](CadFile& f) { f.q = "nan"; }),
                "Q della campata 1, condizione di carico 1 = nan: deve essere un numero entro ±3.4E+38"},
        Refusal{"LengthPastTheSingles", with([](CadFile& f) { f.lastLength = "1E+39"; }),
                "luce della campata 1 = 1E+39: deve essere un numero entro ±3.4E+38"},
        // Valid singles whose drawing could not be written whole: refused
        // before anything is written, never drawn with a part left out.
        Refusal{"LoadTooLargeToDraw", with([](CadFile& f) { f.q = "1E+38"; }),
                "Scala Momento = 1000: porterebbe il diagramma del momento della campata 1, condizione di carico 1, "
                "oltre la coordinata più grande che il disegno scrive esatta (1E+35)"},
        Refusal{"LoadOfTheLargestSingles", with([](CadFile& f) { f.q = "3.4E+38"; }),
                "Scala Momento = 1000: porterebbe il diagramma del momento della campata 1, condizione di carico 1, "
                "oltre la coordinata più grande che il disegno scrive esatta (1E+35)"},
        Refusal{"MomentScaleTooSmallToDraw", with([](CadFile& f) { f.momentScale = "1E-32"; }),
                "Scala Momento = 1E-32: porterebbe il diagramma del momento della campata 1, condizione di carico 1, "
                "oltre la coordinata più grande che il disegno scrive esatta (1E+35)"},
        Refusal{"ShearScaleTooSmallToDraw", with([](CadFile& f) { f.shearScale = "1E-33"; }),
                "Scala Taglio = 1E-33: porterebbe il diagramma del taglio della campata 1, condizione di carico 1, "
                "oltre la coordinata più grande che il disegno scrive esatta (1E+35)"},
        Refusal{"LengthScaleTooSmallToDraw", with([](CadFile& f) { f.lengthScale = "1E-34"; }),
                "Scala Lunghezze = 1E-34: porterebbe la campata 1 oltre la coordinata più grande che il disegno "
                "scrive esatta (1E+35)"},
        Refusal{"HexadecimalLoad", with([](CadFile& f) { f.q = "0x10"; }),
                "Q della campata 1, condizione di carico 1 = 0x10: non è un numero"},
        Refusal{"LoadWithALetter", with([](CadFile& f) { f.q = "12x"; }),
                "Q della campata 1, condizione di carico 1 = 12x: non è un numero"},
        Refusal{"LoadWithTwoPoints", with([](CadFile& f) { f.q = "1.2.3"; }),
                "Q della campata 1, condizione di carico 1 = 1.2.3: non è un numero"},
        Refusal{"ScaleNoNumber", with([](CadFile& f) { f.momentScale = "1O00"; }),
                "Scala Momento = 1O00: non è un numero"},
        Refusal{"ZeroMomentScale", with([](CadFile& f) { f.momentScale = "0"; }),
                "Scala Momento = 0: deve essere diversa da 0"},
        Refusal{"ZeroLengthScale", with([](CadFile& f) { f.lengthScale = "0"; }),
                "Scala Lunghezze = 0: deve essere diversa da 0"},
        Refusal{"ZeroShearScale", with([](CadFile& f) { f.shearScale = "0"; }),
                "Scala Taglio = 0: deve essere diversa da 0 col diagramma del taglio"},
        Refusal{"ShearAnswer", with([](CadFile& f) { f.shearWanted = "X"; }),
                "Diagramma del Taglio = X: deve essere S o N"},
        Refusal{"ShearAnswerOfTwoLetters", with([](CadFile& f) { f.shearWanted = "SN"; }),
                "Diagramma del Taglio = SN: deve essere S o N"},
        Refusal{"NameWiderThanTheField", with([](CadFile& f) { f.drawingName = std::string(40, 'P'); }),
                "nome del file di disegno = PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP: deve avere al massimo 36 "
                "caratteri, lettere, cifre, \":\", \"\\\" e \"/\""},
        Refusal{"NoName", with([](CadFile& f) { f.drawingName = ""; }), "nome del file di disegno mancante"},
        Refusal{"NameThatClimbs", with([](CadFile& f) { f.drawingName = "..\\..\\etc\\x"; }),
                "nome del file di disegno = ..\\..\\etc\\x: non può risalire a una cartella superiore (..)"},
        Refusal{"NameThatClimbsWithSlashes", with([](CadFile& f) { f.drawingName = "../../etc/x"; }),
                "nome del file di disegno = ../../etc/x: non può risalire a una cartella superiore (..)"},
        Refusal{"NameOutsideTheField", with([](CadFile& f) { f.drawingName = "TMP.X"; }),
                "nome del file di disegno = TMP.X: deve avere al massimo 36 caratteri, lettere, cifre, \":\", "
                "\"\\\" e \"/\""},
        Refusal{"NameLongerThanTheField", with([](CadFile& f) { f.drawingName = std::string(37, 'P'); }),
                "nome del file di disegno = PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP: deve avere al massimo 36 "
                "caratteri, lettere, cifre, \":\", \"\\\" e \"/\""},
        Refusal{"NameOfAFolder", with([](CadFile& f) { f.drawingName = "TAVOLE\\"; }),
                "nome del file di disegno = TAVOLE\\: non può finire con \"\\\" o \"/\": nominerebbe una cartella"},
        Refusal{"NameOfAFolderWithASlash", with([](CadFile& f) { f.drawingName = "TAVOLE/"; }),
                "nome del file di disegno = TAVOLE/: non può finire con \"\\\" o \"/\": nominerebbe una cartella"},
        Refusal{"AbsoluteName", with([](CadFile& f) { f.drawingName = "\\TMP\\P1"; }),
                "nome del file di disegno = \\TMP\\P1: è un percorso assoluto: si disegna solo con "
                "--recorded-paths"},
        Refusal{"AbsoluteNameWithASlash", with([](CadFile& f) { f.drawingName = "/TMP/P1"; }),
                "nome del file di disegno = /TMP/P1: è un percorso assoluto: si disegna solo con --recorded-paths"},
        Refusal{"NameOnADrive", with([](CadFile& f) { f.drawingName = "C:P1"; }),
                "nome del file di disegno = C:P1: nomina un'unità: si disegna solo con --recorded-paths"}),
    [](const auto& test) { return std::string(test.param.what); });

// Five files that fail, each in its own way, come before one that is good: the good one is drawn
// only if no failure ends the run. One failure is enough for status 1, even though a drawing was
// made.
TEST(BatchErrors, EveryFileIsTriedAndEachFailureNamedWithItsMessage) {
  const TempDir dir;
  CadFile noShear;
  noShear.shearWanted = "n";  // the screen would take it as "N"
  noShear.shearScale = "0";  // not needed without the shear diagram
  dir.write("GOOD.cad", noShear.text());
  const std::string whole = CadFile().text();
  // Half of the bytes, so that the file ends in the middle of its fields.
  dir.write("CUT.cad", whole.substr(0, whole.size() / 2));
  // Named "FOLDER" on the command line: with ".cad" added it is there, but it is a folder and
  // cannot be read as a file.
  fs::create_directory(dir.path() / "FOLDER.cad");

  // "T*.cad" as a shell passes on a pattern that matches nothing.
  const Finished done =
      runBinary(TRAVEX_DXF_BINARY, {"MISSING.cad", "T*.cad", "CUT.cad", "NOFOLDER/X.cad", "FOLDER", "GOOD"}, dir);
  EXPECT_EQ(done.status, 1);
  // The messages come in the order of the arguments. The pattern has a line of another form,
  // because namesNoFile() finds a wildcard in the last part of a name that could not be opened.
  EXPECT_EQ(done.err,
            "travex-dxf: MISSING.cad: File non trovato\n"
            "travex-dxf: nessun file corrisponde a T*.cad\n"
            "travex-dxf: CUT.cad: File dati incompleto\n"
            "travex-dxf: NOFOLDER/X.cad: Percorso di ricerca non trovato\n"
            "travex-dxf: FOLDER: Errore di accesso al percorso di ricerca del file\n");
  // A search backwards from position 0 can match only at the start of the text, so this asks for
  // how the output begins. The other tests use it in the same way.
  EXPECT_EQ(done.out.rfind("GOOD: PONTE1.DXF scritto, ", 0), 0u) << done.out;
  EXPECT_TRUE(fs::exists(dir / "PONTE1.DXF"));
}

TEST(BatchCommandLine, WrongOnesEndWithStatusTwoAndDrawNothing) {
  const TempDir dir;
  dir.write("A.cad", CadFile().text());
  // In turn: an unknown option, no data file, -o without its name, one output name for two data
  // files, and a long option that does not exist. --no-hatch alone is wrong, unlike an extra
  // alone, which starts the screens.
  const std::vector<std::vector<std::string>> wrong = {
      {"-x", "A.cad"}, {"--no-hatch"}, {"A.cad", "-o"}, {"-o", "X", "A.cad", "A.cad"}, {"--output=X", "A.cad"},
  };
  for (const auto& args : wrong) {
    const Finished done = runBinary(TRAVEX_DXB_BINARY, args, dir);
    EXPECT_EQ(done.status, 2) << args[0];
    EXPECT_NE(done.err.find("Prova 'travex-dxb --help'."), std::string::npos) << done.err;
    EXPECT_EQ(done.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "PONTE1.DXB"));
  EXPECT_FALSE(fs::exists(dir / "X.DXB"));
}

TEST(BatchCommandLine, ValuesAreRefusedByTheDxbEditionInItalian) {
  const TempDir dir;
  dir.write("A.cad", CadFile().text());
  // The first list names its type because a loop over a braced list must find one type for it. The
  // option alone is among the cases, so it is refused there too, before any screen is started.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--valori", "A.cad"}, {"--valori"}, {"--svg", "--valori", "-o", "X", "A.cad"}}) {
    const Finished done = runBinary(TRAVEX_DXB_BINARY, args, dir);
    EXPECT_EQ(done.status, 2) << args[0];
    EXPECT_EQ(done.err.rfind("travex-dxb: l'opzione --valori non vale per travex-dxb: un disegno DXB contiene solo "
                             "linee, non testi (si ottengono i valori con travex-dxf)\n",
                             0),
              0u)
        << done.err;
    // Only the error output may hold anything: the refusal comes before the first data file is
    // read, so no drawing can have been reported.
    EXPECT_EQ(done.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "PONTE1.DXB"));
  EXPECT_FALSE(fs::exists(dir / "X.svg"));
}

TEST(BatchCommandLine, EveryExtraDrawsItsPart) {
  const TempDir dir;
  dir.write("A.cad", CadFile().text());
  const struct {
    const char* binary;
    std::vector<std::string> args;
    // The line breaks around the DXF texts make them match whole lines, not parts of longer ones.
    // The DXB text is written as two literals, since the C of COND would otherwise be read as
    // another hexadecimal digit, and its length of 9 counts the first byte, the seven letters and
    // the closing zero.
    std::vector<std::string> drawingHolds;  // texts the drawing holds
    bool svg;
    // False unless a case gives it, so the cases without a sheet leave it out.
    bool pdf = false;
  } cases[] = {
      {TRAVEX_DXF_BINARY, {"--valori", "-o", "V", "A.cad"}, {"\nTEXT\n", "\nMomenti: 1 cm = 1000 Kgm\n"}, false},
      {TRAVEX_DXF_BINARY, {"--strati", "-o", "S", "A.cad"}, {"\nTABLES\n", "\nCOND_01\n", "\nASSI\n"}, false},
      {TRAVEX_DXF_BINARY, {"--svg", "--inviluppo", "-o", "E", "A.cad"}, {}, true},
      {TRAVEX_DXB_BINARY, {"--strati", "--svg", "-o", "B", "A.cad"}, {std::string("\x81" "COND_01\0", 9)}, true},
      {TRAVEX_DXF_BINARY, {"--r2000", "-o", "N", "A.cad"}, {"\nAC1015\n", "\n$INSUNITS\n70\n5\n", "\nAcDbLine\n"}, false},
      {TRAVEX_DXF_BINARY, {"--pdf", "-o", "P", "A.cad"}, {}, false, true},
      {TRAVEX_DXB_BINARY, {"--pdf", "-o", "Q", "A.cad"}, {}, false, true},
  };
  for (const auto& c : cases) {
    const Finished done = runBinary(c.binary, c.args, dir);
    ASSERT_EQ(done.status, 0) << done.err;
    // Relies on every case ending with -o, the name and A.cad: the name is the last argument but
    // one.
    const std::string name = c.args[c.args.size() - 2];
    // One side is made a std::string so that the texts are compared; two plain pointers would be
    // compared by address.
    const std::string drawing = dir.read(name + (c.binary == std::string(TRAVEX_DXF_BINARY) ? ".DXF" : ".DXB"));
    ASSERT_FALSE(drawing.empty()) << name;
    for (const std::string& holds : c.drawingHolds) EXPECT_NE(drawing.find(holds), std::string::npos) << name;
    EXPECT_EQ(fs::exists(dir / (name + ".svg")), c.svg) << name;
    // Looks both for a sheet that begins as a PDF file and for no sheet at all: a file that is not
    // there must read as an empty text, in which the search gives npos.
    EXPECT_EQ(dir.read(name + ".pdf").rfind("%PDF-1.4\n", 0), c.pdf ? 0u : std::string::npos) << name;
    if (c.pdf) {
      EXPECT_NE(done.out.find(name + ".pdf scritto"), std::string::npos) << done.out;
    }
  }
}

// The drawing looked for is the recorded name, since no -o is given: a refused option must stop
// the run before that name is used.
TEST(BatchCommandLine, TheR2000DrawingIsRefusedByTheDxbEdition) {
  const TempDir dir;
  dir.write("A.cad", CadFile().text());
  const Finished done = runBinary(TRAVEX_DXB_BINARY, {"--r2000", "A.cad"}, dir);
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.err.rfind("travex-dxb: l'opzione --r2000 non vale per travex-dxb", 0), 0u) << done.err;
  EXPECT_FALSE(fs::exists(dir / "PONTE1.DXB"));
}

TEST(BatchCommandLine, HelpAndVersion) {
  const TempDir dir;
  const Finished help = runBinary(TRAVEX_DXF_BINARY, {"--help"}, dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Uso: travex-dxf ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--no-hatch"), std::string::npos);
  for (const char* extra : {"--valori", "--inviluppo", "--strati", "--svg", "--pdf", "--r2000"})
    EXPECT_NE(help.out.find(extra), std::string::npos) << extra;
  EXPECT_EQ(help.err, "");
  const Finished dxbHelp = runBinary(TRAVEX_DXB_BINARY, {"--help"}, dir);
  // The blanks around the options match their entries in the list of options, not a mention of
  // them elsewhere in the help.
  EXPECT_EQ(dxbHelp.out.find("  --valori "), std::string::npos) << dxbHelp.out;
  EXPECT_NE(dxbHelp.out.find("  --inviluppo "), std::string::npos) << dxbHelp.out;
  const Finished version = runBinary(TRAVEX_DXB_BINARY, {"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("travex-dxb ", 0), 0u) << version.out;
}

// A file with its own drawing name. The moment scale is there for tests where two files name one
// drawing: "250" in place of "1000" changes the drawing's bytes, which tells whose drawing is on
// the disk.
CadFile named(const std::string& drawingName, const std::string& momentScale = "1000") {
  CadFile file;
  file.drawingName = drawingName;
  file.momentScale = momentScale;
  return file;
}

// Takes the folder, the editions and run() from BatchDrawing under a suite name of its own; the
// tests of the base are not run again by it.
class BatchFiles : public BatchDrawing {
 protected:
  std::string program() const { return std::string(edition().programName); }
};

// A name relative to the current folder is drawn as today; an absolute one
// or one on a drive only with --recorded-paths; -o names the output
// whatever is recorded.
TEST_P(BatchFiles, RecordedPathsAreFollowedOnlyWhenAsked) {
  fs::create_directory(dir.path() / "TAVOLE");
  dir.write("REL.cad", named("TAVOLE\\P1").text());
  dir.write("DRIVE.cad", named("C:P2").text());
  dir.write("UP.cad", named("..\\P3").text());
  Finished done = run({"REL.cad", "DRIVE.cad"});
  EXPECT_EQ(done.status, 1);
  EXPECT_TRUE(fs::exists(dir.path() / "TAVOLE" / ("P1" + ext())));
  EXPECT_EQ(done.err, program() + ": DRIVE.cad: nome del file di disegno = C:P2: nomina "
                                  "un'unità: si disegna solo con --recorded-paths\n");
  // On this platform a colon is an ordinary character, so a followed name on a drive would be a
  // file called "C:P2" with the extension; it must not be there until the option is given.
  EXPECT_FALSE(fs::exists(dir.path() / ("C:P2" + ext())));

  done = run({"--recorded-paths", "DRIVE.cad"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_TRUE(fs::exists(dir.path() / ("C:P2" + ext())));
  // refusedDrawingName() looks for ".." before it looks at whether recorded paths are followed, so
  // the option changes nothing for this file.
  done = run({"--recorded-paths", "UP.cad"});
  EXPECT_EQ(done.status, 1) << "climbing is never followed";
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / ("P3" + ext())));
  // With -o the recorded name is not checked at all, because it is not used: the same file is now
  // drawn, as OUT.
  done = run({"-o", "OUT", "UP.cad"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_TRUE(fs::exists(dir.path() / ("OUT" + ext())));
}

TEST_P(BatchFiles, AnAbsoluteRecordedNameIsDrawnThereWhenFollowed) {
  // A folder whose absolute path a name field can hold: letters and digits.
  std::string folder = "/tmp/TRAVEXABSXXXXXX";
  // mkdtemp() writes its letters and digits over the six X in place. The path is then 20
  // characters and 23 with "/P1", within the 36 a drawing name may have.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::string recorded = folder + "/P1";
  // Recorded with backslashes, as a data file may hold it; it has to be turned into the path of
  // this platform again to be found below.
  for (char& c : recorded) c = c == '/' ? '\\' : c;
  dir.write("ABS.cad", named(recorded).text());
  // The same file is first run without the option, so that it is the option, and nothing else,
  // that lets it be drawn.
  EXPECT_EQ(run({"ABS.cad"}).status, 1);
  EXPECT_FALSE(fs::exists(folder + "/P1" + ext()));
  const Finished done = run({"--recorded-paths", "ABS.cad"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_TRUE(fs::exists(folder + "/P1" + ext()));
  // The folder is outside `dir` and is removed by hand; failing to remove it does not fail the
  // test.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The attack on a shared folder: another user plants the drawing's name as
// a link to a file of root's in a sticky world-writable folder; root's
// batch run refuses the name as an access error and writes nothing, and a
// dangling link's target is never made. Planting another user's link takes
// root (chown), as the tests run here.
TEST_P(BatchFiles, ALinkPlantedByAnotherUserInASharedFolderIsNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  constexpr uid_t other = 65534;  // nobody
  const TempDir root;
  root.write("rootfile", "root's own");
  // Writable by everyone and sticky, as /tmp is: any user may add names, but only the owner of a
  // name, of the folder, or root may remove it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  dir.write("SMALL.cad", named("SMALL").text());
  dir.write("GONE.cad", named("GONE").text());
  // One link leads to a file that exists and the other to none: writing through the first would
  // change root's file, and through the second would create one.
  fs::create_symlink(root / "rootfile", dir / ("SMALL" + ext()));
  fs::create_symlink(root / "made", dir / ("GONE" + ext()));
  for (const char* link : {"SMALL", "GONE"}) {
    // lchown() changes the owner of the link itself, where chown() would follow it to its target;
    // a group of -1 leaves the group as it is.
    ASSERT_EQ(::lchown((dir / (link + ext())).c_str(), other, static_cast<gid_t>(-1)), 0);
  }
  const Finished done = run({"SMALL.cad", "GONE.cad"});
  EXPECT_EQ(done.status, 1);
  const std::string refused = ": Errore di accesso al percorso di ricerca del file\n";
  // Both files are tried and both refused, each naming its drawing, so the first refusal does not
  // end the run.
  EXPECT_EQ(done.err, program() + ": SMALL.cad: SMALL" + ext() + refused + program() + ": GONE.cad: GONE" + ext() + refused);
  EXPECT_EQ(root.read("rootfile"), "root's own");
  EXPECT_FALSE(fs::exists(root / "made"));
  EXPECT_TRUE(dir.temporaries().empty());
}

// Two data files of one run naming one drawing: the second is refused and
// the first one's drawing stays; a drawing there before the run is replaced.
TEST_P(BatchFiles, ADrawingOfThisRunIsNotReplacedByALaterDataFile) {
  // Not a drawing at all, so if it were still there at the end the last comparison would show it.
  dir.write("PONTE1" + ext(), "before the run");
  dir.write("A.cad", named("PONTE1").text());
  // The other scale gives B a drawing that differs from A's: only so can the bytes on the disk
  // tell which of the two was kept.
  dir.write("B.cad", named("PONTE1", "250").text());
  dir.write("C.cad", named("ALTRO").text());
  const Finished done = run({"A.cad", "B.cad", "C.cad"});
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(done.err, program() + ": B.cad: PONTE1" + ext() +
                          ": disegno già scritto in questa esecuzione da A.cad, non sostituito\n");
  EXPECT_NE(done.out.find("C.cad: ALTRO" + ext() + " scritto"), std::string::npos) << done.out;
  // A run of A.cad by itself, in a folder of its own, gives the bytes the shared name must still
  // hold.
  const TempDir alone;
  alone.write("A.cad", named("PONTE1").text());
  ASSERT_EQ(runBinary(GetParam().binary, {"A.cad"}, alone).status, 0);
  EXPECT_EQ(dir.read("PONTE1" + ext()), alone.read("PONTE1" + ext()));
}

// Data files from old disks are in capitals: found without their extension,
// and named with it they are the file itself; where both are there, the
// lower-case one, which this program records, is read.
TEST_P(BatchFiles, DataFilesInCapitalsAreFound) {
  dir.write("UP.CAD", named("DAUP").text());
  // Two files whose names differ only in capitals, which needs a file system that tells them
  // apart. Each records another drawing name, so the output shows which one was read.
  dir.write("BOTH.cad", named("LOWER").text());
  dir.write("BOTH.CAD", named("UPPER").text());
  const struct {
    const char* arg;
    int status;
    // Holds two things: for status 0 the drawing's name without extension, otherwise the message
    // expected after the argument.
    const char* drawing;  // drawn, or the message
  } cases[] = {
      {"UP", 0, "DAUP"},
      {"UP.CAD", 0, "DAUP"},
      {"UP.cad", 1, "File non trovato"},
      {"BOTH", 0, "LOWER"},
      {"BOTH.CAD", 0, "UPPER"},
  };
  for (const auto& c : cases) {
    const Finished done = run({c.arg});
    EXPECT_EQ(done.status, c.status) << c.arg << ": " << done.err;
    if (c.status == 0) {
      EXPECT_EQ(done.out.rfind(std::string(c.arg) + ": " + c.drawing + ext() + " scritto", 0), 0u) << done.out;
    } else {
      EXPECT_EQ(done.err, program() + ": " + c.arg + ": " + c.drawing + "\n");
    }
  }
  // ".cad" must not be added to a name that already ends in ".CAD", and reading must not leave a
  // file of that name behind.
  EXPECT_FALSE(fs::exists(dir.path() / "UP.CAD.cad"));
}

// Two runs drawing one name at once, the first held still in the middle of
// its drawing: each run puts its own whole drawing in place, the later
// rename winning, and neither leaves a temporary.
// A large drawing of PONTE1, recorded in BIG.cad.
CadFile bigBeam() {
  // 19 spans under 57 conditions are the most a beam may have, 1083 diagrams in all. The drawing
  // is then far longer than the 64 KiB that stopMidway() waits for, so there is still much to
  // write when the run is stopped.
  CadFile big = named("PONTE1");
  big.spans = "19";
  big.conditions = "57";
  big.length = big.lastLength = "6";
  big.lengthScale = "10";
  return big;
}

// Stops a run while it writes its temporary in `dir`: the run goes on in
// short steps and is looked at while it stands still between them, so that
// it is caught midway however fast it draws. Whether it was caught.
bool stopMidway(const Started& run, const TempDir& dir) {
  // Midway means that a temporary holds at least 65536 bytes. A file can go between the listing
  // and the question for its size; file_size() then gives the largest number there is, which would
  // pass the comparison, so the error code is asked as well.
  auto midway = [&] {
    for (const std::string& name : dir.temporaries()) {
      std::error_code ignored;
      if (fs::file_size(dir.path() / name, ignored) >= (1u << 16) && !ignored) return true;
    }
    return false;
  };
  // At most 200000 steps with a pause of 100 microseconds each, so at least 20 seconds pass before
  // it gives up.
  for (int step = 0; step < 200000; ++step) {
    int status = 0;
    // A stop signal does not act at once: waitpid() with WUNTRACED returns only when the run
    // really stands still, so the folder is not changing while it is looked at. A run that has
    // ended instead gives a status that is not a stop, and was not caught.
    if (::kill(run.pid, SIGSTOP) != 0 || ::waitpid(run.pid, &status, WUNTRACED) != run.pid || !WIFSTOPPED(status)) {
      return false;
    }
    // The run is left stopped, so the caller must let it go on or kill it before waiting for it;
    // waitBinary() would otherwise never return.
    if (midway()) return true;
    ::kill(run.pid, SIGCONT);
    ::usleep(100);
  }
  return false;
}

// Two runs drawing one name: the later one leaves the temporary of the one
// stopped midway, which still holds it, and each puts its drawing in place
// whole.
TEST_P(BatchFiles, TwoRunsDrawingOneNameAtOnceNeverMixTheirBytes) {
  dir.write("BIG.cad", bigBeam().text());
  dir.write("SMALL.cad", named("PONTE1", "250").text());
  // The small drawing is made once in another folder, to have its bytes for comparison without
  // touching the shared name.
  const TempDir alone;
  alone.write("SMALL.cad", named("PONTE1", "250").text());
  ASSERT_EQ(runBinary(GetParam().binary, {"SMALL.cad"}, alone).status, 0);
  const std::string smallDrawing = alone.read("PONTE1" + ext());

  const Started slow = startBinary(GetParam().binary, {"BIG.cad"}, dir);
  ASSERT_TRUE(stopMidway(slow, dir)) << "the slow run was not caught while drawing";
  const Finished fast = runBinary(GetParam().binary, {"SMALL.cad"}, dir);
  EXPECT_EQ(fast.status, 0) << fast.err;
  // The fast run ends while the other stands still: the name already holds the small drawing
  // whole, with nothing of the large one in it.
  EXPECT_EQ(dir.read("PONTE1" + ext()), smallDrawing);
  EXPECT_EQ(dir.temporaries().size(), 1u) << "the slow run's own temporary";
  ::kill(slow.pid, SIGCONT);
  const Finished later = waitBinary(slow);
  EXPECT_EQ(later.status, 0) << later.err;
  // Once let go, the slow run puts its own drawing over the small one. Reading it without fault,
  // with as many lines as the run reported, shows that it is whole and not a mixture of the two.
  const std::string whole = dir.read("PONTE1" + ext());
  const testing::DrawingCount read = ext() == ".DXF" ? testing::readDxfLines(whole) : testing::readDxbLines(whole);
  EXPECT_EQ(read.fault, "");
  EXPECT_NE(later.out.find(std::to_string(read.lines) + " segmenti"), std::string::npos) << later.out;
  EXPECT_TRUE(dir.temporaries().empty());
}

// The temporary of a run killed midway (SIGKILL: nothing of the program
// runs) stays until the name is next written: the next run of that name
// removes it, since no running program holds it any more; another name's
// run leaves it.
TEST_P(BatchFiles, ATemporaryLeftByAKilledRunIsSweptByTheNextRunOfItsName) {
  dir.write("BIG.cad", bigBeam().text());
  dir.write("SMALL.cad", named("PONTE1", "250").text());
  dir.write("OTHER.cad", named("ALTRO").text());
  const Started killed = startBinary(GetParam().binary, {"BIG.cad"}, dir);
  ASSERT_TRUE(stopMidway(killed, dir)) << "the run was not caught while drawing";
  ::kill(killed.pid, SIGKILL);
  // Collects the killed process. It must be gone before the next runs start, as they leave alone a
  // temporary that a running program still holds.
  waitBinary(killed);
  ASSERT_EQ(dir.temporaries().size(), 1u);
  // The drawing's own name does not exist yet: it is given by the rename at the end, which the
  // killed run never reached.
  EXPECT_FALSE(fs::exists(dir / ("PONTE1" + ext())));
  ASSERT_EQ(run({"OTHER.cad"}).status, 0);
  EXPECT_EQ(dir.temporaries().size(), 1u) << "another name's run leaves it";
  const Finished next = run({"SMALL.cad"});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(dir.temporaries().empty());
  EXPECT_TRUE(fs::exists(dir / ("PONTE1" + ext())));
}

// A derived suite is not covered by the instantiation of its base; it needs this one to be run for
// both programs.
INSTANTIATE_TEST_SUITE_P(BothEditions, BatchFiles,
                         ::testing::Values(EditionCase{&dxfEdition, TRAVEX_DXF_BINARY},
                                           EditionCase{&dxbEdition, TRAVEX_DXB_BINARY}),
                         [](const auto& test) { return std::string(test.param.edition().extension).substr(1); });


// The end moments of a continuous beam by the slope-deflection method, an
// independent solve: one unknown rotation per node that is neither fixed
// nor a free end; member end moments clockwise positive, M_ab = 2k (2 ta +
// tb) - qL^2/12, M_ba = 2k (ta + 2 tb) + qL^2/12 with k = EJ / L; each node's
// end moments (and a cantilever's root moment, known from its statics) sum
// to zero. Returned in the drawing's sign (sagging positive): MS = M_ab, MD
// = -M_ba.
struct EndMoments {
  // Numbered from 1 as the beam's tables are, so place 0 is there but stands for no span.
  std::vector<double> ms, md;  // 1..n
};
// L, ej and q are numbered from 1 and have n + 1 places. Nodes go from 0 to n, and span i joins
// node i - 1 to node i. 'I' is a fixed end and 'S' a free one; any other letter is a plain
// support, free to rotate.
EndMoments slopeDeflection(const std::vector<double>& L, const std::vector<double>& ej, const std::vector<double>& q,
                           char left, char right) {
  const int n = static_cast<int>(L.size()) - 1;
  auto cantilever = [&](int i) { return (i == 1 && left == 'S') || (i == n && right == 'S'); };
  // The number of each node's equation, or -1 where the rotation is not looked for. With two spans
  // and plain supports at both ends the nodes 0, 1 and 2 get 0, 1 and 2; with 'I' and 'S' only the
  // middle node has an equation.
  std::vector<int> unknown(n + 1, -1);
  int count = 0;
  for (int j = 0; j <= n; ++j) {
    const bool fixed = (j == 0 && left == 'I') || (j == n && right == 'I');
    const bool freeEnd = (j == 0 && left == 'S') || (j == n && right == 'S');
    if (!fixed && !freeEnd) unknown[j] = count++;
  }
  // One equation a row, with the known terms in an extra last column. Moments that do not depend
  // on a rotation go there with their sign turned.
  std::vector<std::vector<double>> a(count, std::vector<double>(count + 1, 0));
  // A fixed node has no column: its rotation is zero, so its term is left out.
  auto add = [&](int row, int node, double value) {
    if (unknown[node] >= 0) a[row][unknown[node]] += value;
  };
  for (int j = 0; j <= n; ++j) {
    const int row = unknown[j];
    if (row < 0) continue;
    if (j >= 1) {  // span j ends here: M_ba
      // The end moment of a cantilever is known from its load alone, q L^2 / 2, so it adds no
      // stiffness to the node and goes straight to the known terms.
      if (cantilever(j)) {
        a[row][count] -= q[j] * L[j] * L[j] / 2;
      } else {
        const double k = ej[j] / L[j];
        // The two parts of M_ba, 2k times the far rotation and 4k times the node's own; the
        // fixed-end moment is then carried over to the known side as -q L^2 / 12.
        add(row, j - 1, 2 * k), add(row, j, 4 * k);
        a[row][count] -= q[j] * L[j] * L[j] / 12;
      }
    }
    if (j < n) {  // span j+1 starts here: M_ab
      if (cantilever(j + 1)) {
        a[row][count] += q[j + 1] * L[j + 1] * L[j + 1] / 2;
      } else {
        const double k = ej[j + 1] / L[j + 1];
        // The same for M_ab, with the node's own rotation now the first of the two. Its fixed-end
        // moment is negative, so on the known side it is added.
        add(row, j, 4 * k), add(row, j + 1, 2 * k);
        a[row][count] += q[j + 1] * L[j + 1] * L[j + 1] / 12;
      }
    }
  }
  // Each column is cleared above and below its pivot, so that in the end a row holds one unknown
  // only and no substitution backwards is needed. Rows are exchanged but columns are not, so row c
  // is still the one that gives unknown c.
  for (int c = 0; c < count; ++c) {  // Gauss-Jordan with partial pivoting
    int pivot = c;
    for (int r = c + 1; r < count; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    for (int r = 0; r < count; ++r) {
      if (r == c) continue;
      const double f = a[r][c] / a[c][c];
      for (int k = c; k <= count; ++k) a[r][k] -= f * a[c][k];
    }
  }
  // The rows are not scaled to 1 while solving, hence the division by the diagonal. A fixed node
  // gives 0.
  auto theta = [&](int j) { return unknown[j] < 0 ? 0.0 : a[unknown[j]][count] / a[unknown[j]][unknown[j]]; };
  EndMoments m{std::vector<double>(n + 1), std::vector<double>(n + 1)};
  for (int i = 1; i <= n; ++i) {
    if (cantilever(i)) {
      m.ms[i] = i == 1 ? 0 : -q[i] * L[i] * L[i] / 2;
      m.md[i] = i == 1 ? -q[i] * L[i] * L[i] / 2 : 0;
      continue;
    }
    const double k = ej[i] / L[i];
    // For one span fixed at both ends the rotations are 0 and both moments are -q L^2 / 12: with q
    // = 1000 and L = 6 that is -3000. On two plain supports the rotations are q L^2 / (24 k) and
    // its opposite, and both moments come to 0.
    m.ms[i] = 2 * k * (2 * theta(i - 1) + theta(i)) - q[i] * L[i] * L[i] / 12;
    m.md[i] = -(2 * k * (theta(i - 1) + 2 * theta(i)) + q[i] * L[i] * L[i] / 12);
  }
  return m;
}

// Makes the form the options take for their lists, values with a colon between them: "1,5" and
// "2,0" give "1,5:2,0".
std::string joined(const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& v : values) list += (list.empty() ? "" : ":") + v;
  return list;
}

TEST(BatchSolver, CalcolaRecordsTheMomentsAnIndependentSolveGivesOnRandomBeams) {
  const TempDir dir;
  // A fixed seed, so that a failure comes back with the same beams when the test is run again.
  std::mt19937 random(1905);
  const char ends[] = {'A', 'I', 'S'};
  int checked = 0;
  while (checked < 12) {
    const int n = std::uniform_int_distribution<int>(1, 7)(random);
    const char left = ends[random() % 3], right = ends[random() % 3];
    // Beams that can turn freely have no moments to compare: a single span with one free end and
    // no fixed one, and up to two spans with both ends free, where two cantilevers share one
    // support. They are drawn again and not counted, so twelve beams are always checked.
    const bool mechanism = (n == 1 && (left == 'S' || right == 'S') && left != 'I' && right != 'I') ||
                           (n <= 2 && left == 'S' && right == 'S');
    if (mechanism) continue;
    ++checked;
    auto records = ponteBeam();
    Beam& beam = records->beam;
    beam.spanCount = static_cast<float>(n), beam.spanCountText = std::to_string(n);
    beam.conditionCount = 3, beam.conditionCountText = "3";
    std::vector<double> L(n + 1), ej(n + 1);
    std::vector<std::string> stiffness;
    for (int i = 1; i <= n; ++i) {
      const int cm = std::uniform_int_distribution<int>(150, 2500)(random);
      beam.spanLength[i] = static_cast<float>(cm) / 100, beam.spanLengthText[i] = std::to_string(cm / 100.0);
      // Taken back from the single the beam holds, not from the centimetres, so that both solves
      // work on the same rounded length.
      L[i] = beam.spanLength[i];
      const int tenths = std::uniform_int_distribution<int>(3, 40)(random);
      ej[i] = tenths / 10.0;
      // Written with a decimal comma: 25 tenths become "2,5", while the independent solve uses
      // 2.5.
      stiffness.push_back(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10));
      for (int k = 1; k <= 3; ++k) {
        const int q = std::uniform_int_distribution<int>(-500, 30000)(random);
        beam.q[i][k] = static_cast<float>(q), beam.qText[i][k] = std::to_string(q);
        beam.ms[i][k] = 7, beam.msText[i][k] = "7";  // typed, to be replaced
      }
    }
    record(*records, dir / "A");
    // A plain support on the right is given as a small letter, so that the option is tried with
    // both.
    const std::string endsArg = std::string(1, left) + ":" + std::string(1, right == 'A' ? 'a' : right);
    const Finished done = runBinary(TRAVEX_DXF_BINARY,
                                    {"--calcola", "--estremi", endsArg, "--rigidezze", joined(stiffness), "--registra",
                                     "C", "-o", "D", "A.cad"},
                                    dir);
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("A.cad: C.cad registrato\n"), std::string::npos) << done.out;
    // Filled from the recorded C.cad, so the moments compared have gone through the file and not
    // only through the solver.
    Records read;
    platform::RealFileSystem files;
    readBeamFile(dir / "C", read.beam, read.options, files,
                 [](platform::RuntimeError code) { FAIL() << "reading failed with " << code; });
    for (int k = 1; k <= 3; ++k) {
      std::vector<double> q(n + 1);
      for (int i = 1; i <= n; ++i) q[i] = beam.q[i][k];
      const EndMoments want = slopeDeflection(L, ej, q, left, right);
      for (int i = 1; i <= n; ++i) {
        const std::string where = "beam " + std::to_string(checked) + " " + endsArg + ", span " + std::to_string(i) +
                                  ", condition " + std::to_string(k);
        // The moments are recorded as whole numbers, which alone can move them by 0.5; the small
        // part in proportion leaves room for the singles where the moments are large.
        EXPECT_NEAR(read.beam.ms[i][k], want.ms[i], 0.5 + 1e-6 * std::fabs(want.ms[i])) << where;
        EXPECT_NEAR(read.beam.md[i][k], want.md[i], 0.5 + 1e-6 * std::fabs(want.md[i])) << where;
        EXPECT_EQ(read.beam.ms[i][k], std::round(read.beam.ms[i][k])) << where;
        EXPECT_EQ(std::stod(read.beam.msText[i][k]), read.beam.ms[i][k]) << where;
        if (i < n) {
          // Compared exactly, not within a tolerance: the two values are one moment at one
          // support, and a beam where they differ is reported by --verifica.
          EXPECT_EQ(read.beam.md[i][k], read.beam.ms[i + 1][k]) << where;
        }
      }
    }
  }
}

TEST(BatchSolver, SchemiReplaceTheConditionsAndTheValuesListTheirSpansAndReactions) {
  const TempDir dir;
  auto records = ponteBeam();  // 5 and 4.5 m
  record(*records, dir / "A");
  // The factors are written with a decimal comma, 1,35 and 1,5, with the colon alone between them.
  // The two conditions recorded in A.cad are replaced by the arrangements of these loads.
  const Finished done = runBinary(TRAVEX_DXF_BINARY,
                                  {"--schemi", "--permanenti", "1000:1000", "--variabili", "2000:2000",
                                   "--coefficienti", "1,35:1,5", "--valori", "--registra", "S", "-o", "D", "A.cad"},
                                  dir);
  ASSERT_EQ(done.status, 0) << done.err;
  Records read;
  platform::RealFileSystem files;
  readBeamFile(dir / "S", read.beam, read.options, files,
               [](platform::RuntimeError code) { FAIL() << "reading failed with " << code; });
  // All loaded (the support's own arrangement too), span 1 alone, span 2 alone.
  ASSERT_EQ(read.beam.conditionCount, 3);
  // A loaded span carries 1.35 x 1000 + 1.5 x 2000 = 4350; one without the variable load keeps its
  // permanent part, 1350.
  const float loaded = 1.35f * 1000 + 1.5f * 2000, unloaded = 1350;
  EXPECT_FLOAT_EQ(read.beam.q[1][1], loaded);
  EXPECT_FLOAT_EQ(read.beam.q[2][1], loaded);
  EXPECT_FLOAT_EQ(read.beam.q[2][2], unloaded);
  EXPECT_FLOAT_EQ(read.beam.q[1][3], unloaded);
  // Two spans pinned at both ends: M = -(q1 L1^3 + q2 L2^3) / (8 (L1 + L2)).
  const double m1 = -(loaded * 125.0 + loaded * 91.125) / (8 * 9.5);
  EXPECT_NEAR(read.beam.md[1][1], m1, 0.5);
  const std::string drawing = dir.read("D.DXF");
  for (const char* text : {"\ncc 1: campate caricate 1, 2\n", "\ncc 2: campate caricate 1\n",
                           "\ncc 3: campate caricate 2\n"})
    EXPECT_NE(drawing.find(text), std::string::npos) << text;
  // The middle support's largest reaction, all spans loaded: the two end
  // shears -(V_L of span 1) + V_0 of span 2, q L / 2 - M / L each side, of
  // the moment drawn.
  const double drawn = read.beam.md[1][1];
  // The moment is negative, so it adds to both shears: 10875 + 2474 from span 1 and 9787.5 +
  // 2748.9 from span 2 make about 25885.4, shown as 25885.
  const double middle = loaded * 5.0 / 2 - drawn / 5 + loaded * 4.5 / 2 - drawn / 4.5;
  const std::string r = "\nR = " + std::to_string(static_cast<long>(std::lround(middle))) + " Kg (cc 1)\n";
  EXPECT_NE(drawing.find(r), std::string::npos) << r;
}

TEST(BatchSolver, VerificaReportsPlantedErrorsAndDrawsAnyway) {
  const TempDir dir;
  auto records = ponteBeam();
  // Condition 1 (800 kg/m on 5 and 4.5 m) wants -(800 * 125 + 800 * 91.125)
  // / 76 = -2275 kgm at the middle support, and -2500 is typed; condition 2
  // differs at the support: MD of span 1 is -1800, MS of span 2 -2450.
  records->beam.ms[2][2] = -2450, records->beam.msText[2][2] = "-2450";
  record(*records, dir / "A");
  const Finished done = runBinary(TRAVEX_DXF_BINARY, {"--verifica", "-o", "D", "A.cad"}, dir);
  // Findings are reports and not refusals, so the status is that of a file drawn without trouble.
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find("A.cad: verifica: cc 1, appoggio 2: momento battuto -2500 kgm, per l'equazione dei tre "
                          "momenti -2275 kgm\n"),
            std::string::npos)
      << done.out;
  EXPECT_NE(done.out.find("A.cad: verifica: cc 2, appoggio 2: MD della campata 1 = -1800 kgm, MS della campata 2 = "
                          "-2450 kgm\n"),
            std::string::npos)
      << done.out;
  EXPECT_NE(done.out.find("A.cad: D.DXF scritto"), std::string::npos) << done.out;
  // The moments computed and checked again: nothing to report.
  ASSERT_EQ(runBinary(TRAVEX_DXF_BINARY, {"--calcola", "--registra", "B", "-o", "D", "A.cad"}, dir).status, 0);
  // The computed moments were rounded when recorded and still pass, so the check must allow for a
  // difference that comes from rounding alone.
  const Finished again = runBinary(TRAVEX_DXF_BINARY, {"--verifica", "-o", "D", "B.cad"}, dir);
  EXPECT_NE(again.out.find("B.cad: verifica: i momenti battuti soddisfano"), std::string::npos) << again.out;
}

TEST(BatchSolver, WrongListsAreRefusedNamingTheOption) {
  const TempDir dir;
  record(*ponteBeam(), dir / "A");  // two spans
  const struct {
    std::vector<std::string> args;
    // The option the message must name, which need not be the first one given: --schemi is named
    // when the variable loads are missing, and --permanenti when it is given with --calcola.
    const char* named;
  } cases[] = {
      {{"--calcola", "--rigidezze", "1:x"}, "--rigidezze"},
      {{"--calcola", "--rigidezze", "1:0"}, "--rigidezze"},
      {{"--calcola", "--rigidezze", "1:-2"}, "--rigidezze"},
      {{"--calcola", "--rigidezze", "1:1:1"}, "--rigidezze"},
      {{"--calcola", "--rigidezze"}, "--rigidezze"},
      {{"--schemi", "--permanenti", "1:1", "--variabili", "1:1", "--coefficienti", "1.3"}, "--coefficienti"},
      {{"--schemi", "--permanenti", "1:1", "--variabili", "1:1", "--coefficienti", "1.3:-0.1"}, "--coefficienti"},
      {{"--schemi", "--permanenti", "1:1:1", "--variabili", "1:1:1"}, "--permanenti"},
      {{"--schemi", "--permanenti", "1:1", "--variabili", "1;1"}, "--variabili"},
      {{"--schemi", "--permanenti", "1:1"}, "--schemi"},
      {{"--permanenti", "1:1", "--calcola"}, "--permanenti"},
      {{"--calcola", "--estremi", "A"}, "--estremi"},
      {{"--calcola", "--estremi", "A:X"}, "--estremi"},
      {{"--calcola", "--estremi", "A:I:S"}, "--estremi"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The case with --rigidezze last gets "-o" as the next argument, so a list left out must be
    // noticed and the option not taken for its value.
    args.insert(args.end(), {"-o", "X", "A.cad"});
    const Finished done = runBinary(TRAVEX_DXB_BINARY, args, dir);
    // A list with too many values, such as 1:1:1 for two spans, is found only once the beam has
    // been read. prepareSolver() then sets wrongList, which makes runBatch() give 2 in place of
    // the 1 of a file that failed.
    EXPECT_EQ(done.status, 2) << joined(c.args) << ": " << done.err;
    EXPECT_NE(done.err.find(std::string("l'opzione ") + c.named), std::string::npos) << joined(c.args) << ": " << done.err;
    EXPECT_FALSE(fs::exists(dir / "X.DXB")) << joined(c.args);
  }
  // A decimal comma and point alike, a negative load, a list of one.
  EXPECT_EQ(runBinary(TRAVEX_DXB_BINARY,
                      {"--schemi", "--permanenti", "1000,5:-200", "--variabili", "0:2000.25", "--rigidezze", "1:2,5",
                       "--estremi", "i:s", "-o", "X", "A.cad"},
                      dir)
                .status,
            0);
  // A beam its ends leave a mechanism: the file is refused, with the reason.
  const Finished mechanism = runBinary(TRAVEX_DXB_BINARY, {"--calcola", "--estremi", "S:S", "-o", "Y", "A.cad"}, dir);
  // Status 1 and not 2: the ends are well written, and it is this beam, two cantilevers over one
  // support, that cannot be solved with them.
  EXPECT_EQ(mechanism.status, 1);
  EXPECT_NE(mechanism.err.find("labile"), std::string::npos) << mechanism.err;
  EXPECT_FALSE(fs::exists(dir / "Y.DXB"));
}

}  // namespace
}  // namespace travex
