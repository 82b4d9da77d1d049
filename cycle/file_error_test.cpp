/*
 * Passes run-time error codes to the file-error handler and checks what it shows, which keys it
 * takes and where it sends the run on. One table holds the codes that have a message, and each row
 * points to four resume answers, one for each file stage. Every call gets its own console, so the
 * beeps and keys counted belong to that call alone. Codes with no message must end the program by
 * an exception.
 */
#include "cycle/file_error.h"

#include <gtest/gtest.h>

#include <string>

#include "model/records.h"
#include "platform/file_system.h"
#include "platform/program_end.h"
#include "tests/support/test_console.h"

namespace travex::testing {
namespace {

using rt = platform::RuntimeError;

constexpr Resume next = Resume::nextOperation, pass = Resume::passStart, options = Resume::optionsStep;
// Where the run goes on, by FileStage 0, 1 (data to read), 2 (data to
// record), 3 (drawing file).
constexpr Resume byStage[4] = {next, pass, pass, options};
// Only the data file to read must already exist, so its absence restarts the pass. At stage 3 a
// full disk gives `options`, but a missing drawing file gives `next`.
constexpr Resume missingFileByStage[4] = {next, pass, next, next};

struct Known {
  platform::RuntimeError code;
  const char* message;  // as shown on row 21
  int column;
  // Rows that name no table get this one; only fileNotFound overrides it, because its answer at
  // stage 3 differs.
  const Resume* resume = byStage;
};

const Known knownErrors[] = {
    {rt::badFileName, " Nome di file non valido  ", 27},
    {rt::badFileNameOrNumber, " Nome di file non valido  ", 27},
    {rt::diskNotReady, " Disco non pronto ", 31},
    {rt::diskFull, " Disco pieno ", 33},
    {rt::pathFileAccess, " Errore di accesso al percorso di ricerca del file ", 14},
    {rt::fileNotFound, " File non trovato ", 31, missingFileByStage},
    {rt::pathNotFound, " Percorso di ricerca non trovato ", 23},
    {rt::inputPastEnd, " File dati incompleto ", 29},  // a beam data file cut short
};

const float stages[] = {fileStage::none, fileStage::readData, fileStage::recordData, fileStage::drawing};

TEST(FileErrorHandler, EveryKnownCodeAtEveryStageShowsItsMessageAndResumesByTheTable) {
  for (const Known& known : knownErrors) {
    for (float stage : stages) {
      SCOPED_TRACE("code " + std::to_string(platform::errorNumber(known.code)) + ", file stage " +
                   std::to_string(int(stage)));
      // A file about to be created is not there yet: no error.
      const bool silent = known.code == rt::fileNotFound && (stage == fileStage::recordData || stage == fileStage::drawing);
      TestConsole t;
      t.console.setColour(0, 15);
      t.keyboard.type("x");  // the prompt waits for Enter only
      t.keyboard.press(platform::keyEnter);
      const Resume resume = handleFileError(t.ui, stage, known.code);
      EXPECT_EQ(resume, known.resume[static_cast<int>(stage)]);
      if (silent) {
        EXPECT_EQ(t.speaker.beeps, 0);
        // Both keys are still waiting, so the handler returned before it reached the prompt.
        EXPECT_EQ(t.keyboard.taken(), 0u);
        EXPECT_EQ(t.row(21), std::string(80, ' '));
        continue;
      }
      EXPECT_EQ(t.speaker.beeps, 1);
      EXPECT_EQ(t.keyboard.remaining(), 0u);
      // The last column is inclusive: " Disco pieno " has 13 characters and runs from 33 to 45.
      const int last = known.column + static_cast<int>(std::string(known.message).size()) - 1;
      EXPECT_EQ(t.text(21, known.column, last), known.message);
      EXPECT_EQ(t.text(21, known.column - 1, known.column - 1), " ");
      // Foreground 0 fills the low four bits; background 15 shows as 7 in the high ones.
      EXPECT_EQ(t.attr(21, known.column), 0x70);  // the colours in force
      EXPECT_NE(t.row(23).find("Premi"), std::string::npos) << t.row(23);
      EXPECT_FALSE(t.console.cursorVisible());
    }
  }
}

TEST(FileErrorHandler, MessagesAreCentredOnRow21) {
  for (const Known& known : knownErrors)
    EXPECT_EQ(known.column, (80 - static_cast<int>(std::string(known.message).size())) / 2) << known.message;
}

TEST(FileErrorHandler, AnUnknownCodeEndsTheProgramWithItsStandardText) {
  for (platform::RuntimeError code : {rt::deviceIo, rt::tooManyFiles}) {
    TestConsole t;
    try {
      handleFileError(t.ui, fileStage::none, code);
      ADD_FAILURE() << "code " << code << " did not end the program";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_NE(end.status, 0);
      EXPECT_EQ(end.message, std::string(platform::standardErrorText(code)));
    }
    EXPECT_EQ(t.speaker.beeps, 0);
  }
  try {
    TestConsole t;
    handleFileError(t.ui, fileStage::none, rt::deviceIo);
  } catch (const platform::ProgramEnd& end) {
    // The literal pins the wording itself; the loop above compares with the same function the
    // handler calls.
    EXPECT_EQ(end.message, "Device I/O error");
  }
}

}  // namespace
}  // namespace travex::testing
