#include "cycle/main_cycle.h"

#include <memory>
#include <string>

#include "cycle/file_error.h"
#include "cycle/progress.h"
#include "cycle/progress_keyboard.h"
#include "datafile/beam_file.h"
#include "entry/screens.h"
#include "output/pdf_sheet.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"
#include "solver/beam_solver.h"

namespace travex {

namespace {

constexpr const char* dataExtension = ".cad";
constexpr const char* pleaseWait = " Attendere Prego ";
constexpr int pleaseWaitRow = 22;
constexpr int pleaseWaitColumn = 31;

// Where a pass goes on: from its restart (FileStage cleared), from the
// opening screen (FileStage kept), or from the drawing-options screen.
enum class PassPoint { restart, start, options };

void startUp(Ui& ui, Records& records) {
  records.options.shearWanted = "S";
  records.run.foreground = 15;
  records.run.background = isMonochrome(ui) ? 0 : 1;
  records.options.hatched = "S";
}

// Opens and closes the file at once, with FileStage naming the test, so that
// a bad name, a missing folder or a refused access shows before any data is
// read or written. Resume::nextOperation means the pass goes on here.
// The opening is `open` when given, else the file system's open in `mode`.
using Opening = platform::RuntimeError (*)(const std::string& name, platform::FileSystem& files,
                                           std::unique_ptr<platform::File>& file);
Resume testOpen(Services& services, Records& records, float stage, const std::string& name,
                platform::OpenMode mode, Opening open = nullptr) {
  records.fileStage = stage;
  std::unique_ptr<platform::File> file;
  platform::RuntimeError code = open != nullptr ? open(name, services.files, file)
                                                : services.files.open(platform::hostPath(name), mode, file);
  if (code == platform::RuntimeError::none && file != nullptr) code = file->close();
  Resume resume = Resume::nextOperation;
  if (code != platform::RuntimeError::none) resume = handleFileError(services.ui, records.fileStage, code);
  if (resume == Resume::nextOperation) records.fileStage = fileStage::none;
  return resume;
}

// The real reading and writing run with FileStage 0: the handler shows its
// message and the operation goes on with its next step.
platform::FileErrorReporter errorsDuringFileWork(Ui& ui) {
  return [&ui](platform::RuntimeError code) { handleFileError(ui, fileStage::none, code); };
}

// Both data files are tested in every pass whose answers are "S", also when
// the opening screen skipped itself. The file to read is found as it will
// be read (an old file in capitals too); the file to record is opened for
// reading, so a file not yet there is not created by the test.
Resume testDataFiles(Services& services, Records& records) {
  const DataFileChoice& choice = records.choice;
  if (choice.useStored == "S") {
    const Resume resume = testOpen(services, records, fileStage::readData, choice.readName,
                                   platform::OpenMode::read, &openBeamFile);
    if (resume != Resume::nextOperation) return resume;
  }
  if (choice.record == "S") {
    return testOpen(services, records, fileStage::recordData, choice.recordName + dataExtension,
                    platform::OpenMode::read);
  }
  return Resume::nextOperation;
}

// Reads the beam data file into a copy of the records and takes it only when
// it was read whole: a file cut short, not a data file, or one whose reading
// failed leaves the records as they were. A file cut short is reported as
// the failed test of the file to read is, and the pass starts again with
// the cursor on its name: Resume::passStart. Other failures are reported
// with FileStage 0 and the pass goes on.
Resume readDataFile(Services& services, Records& records) {
  struct Read {
    Beam beam;
    DrawingOptions options;
  };
  auto read = std::make_unique<Read>(Read{records.beam, records.options});
  platform::RuntimeError failed = platform::RuntimeError::none;
  Resume resume = Resume::nextOperation;
  readBeamFile(records.choice.readName, read->beam, read->options, services.files, [&](platform::RuntimeError code) {
    failed = code;
    if (code == platform::RuntimeError::inputPastEnd) {
      records.fileStage = fileStage::readData;
      resume = handleFileError(services.ui, records.fileStage, code);
    } else {
      handleFileError(services.ui, fileStage::none, code);
    }
  });
  if (failed == platform::RuntimeError::none) {
    records.beam = std::move(read->beam);
    records.options = std::move(read->options);
  }
  return resume;
}

PassPoint pointFor(Resume resume) {
  return resume == Resume::passStart ? PassPoint::start : PassPoint::options;
}

bool lastKeyIs(const LastKey& lastKey, std::uint8_t scan) {
  return lastKey.keyCode == 0 && lastKey.scanCode == scan;
}

// The output of a pass left with PgDn: the beam data file when asked, then
// the drawing.
void writeOutput(Services& services, TypeAheadKeyboard& keys, const Edition& edition, Records& records) {
  Ui& ui = services.ui;
  writeAt(ui, pleaseWaitRow, pleaseWaitColumn, pleaseWait);
  ui.display.present();  // on the display for as long as the files are written
  keys.takeWaiting();
  const platform::FileErrorReporter reporter = errorsDuringFileWork(ui);
  if (records.choice.record == "S")
    writeBeamFile(records.choice.recordName, records.beam, records.options, services.files, reporter);
  ScreenProgress progress(ui, keys, services.clock);
  DrawingOutput output{services.files, services.clock, reporter, &progress};
  records.options.loadedSpans = loadedSpansTexts(records.beam, records.solver);
  const DrawingResult drawn = edition.writeDrawing(records.beam, records.options, records.run, output);
  records.run.drawingInterrupted = !drawn.complete;
  records.run.showElapsed = 1;
  // A sheet past the A3 sheets anyone prints is not written: said as a file
  // that could not be written is, never left to look like a finished output.
  if (drawn.complete && drawn.sheetTooLarge) {
    showFileMessage(ui, " Foglio PDF troppo grande, non scritto (oltre " + std::to_string(sheet::mostA3Sheets) +
                            " fogli A3) ");
  }
}

// One pass, from the restart to the output; a screen going back, or a failed
// file test, starts it again from the point where the run goes on.
void runPass(Services& services, TypeAheadKeyboard& keys, const Edition& edition, Records& records) {
  Ui& ui = services.ui;
  const EntryLayout& layout = edition.layout;
  PassPoint point = PassPoint::restart;
  for (;;) {
    if (point == PassPoint::restart) records.fileStage = fileStage::none;
    if (point != PassPoint::options) {
      openingScreen(ui, layout, records.choice, records.flags, records.run, records.fileStage);
      const DataFileChoice& choice = records.choice;
      if (const Resume resume = testDataFiles(services, records); resume != Resume::nextOperation) {
        point = pointFor(resume);
        continue;
      }
      if (choice.useStored == "S" && records.run.openingShown == 1) {
        if (const Resume resume = readDataFile(services, records); resume != Resume::nextOperation) {
          point = pointFor(resume);
          continue;
        }
      }
      countsScreen(ui, layout, records.beam, records.flags, records.lastKey, records.run);
      spanLengthsScreen(ui, layout, records.beam, records.flags, records.lastKey, records.run);
      loadTableScreen(ui, layout, records.beam, records.solver, records.flags, records.lastKey,
                      records.run);
    }
    drawingOptionsScreen(ui, layout, records.beam, records.options, records.flags, records.lastKey, records.run,
                         records.fileStage);
    if (records.lastKey.keyCode == 0 && records.lastKey.scanCode != platform::scan::pgUp) {
      const Resume resume =
          testOpen(services, records, fileStage::drawing,
                   records.options.drawingName + std::string(edition.extension), edition.drawingTestOpen);
      if (resume != Resume::nextOperation) {
        point = pointFor(resume);
        continue;
      }
    }
    if (!lastKeyIs(records.lastKey, platform::scan::pgDn)) {
      point = PassPoint::restart;
      continue;
    }
    writeOutput(services, keys, edition, records);
    return;
  }
}

}  // namespace

void mainCycle(Services& given, const Edition& edition, Records& records) {
  // Keys typed while a drawing is written wait for the screens after it.
  TypeAheadKeyboard keys(given.ui.keyboard);
  Ui ui{given.ui.console, given.ui.display, keys, given.ui.speaker};
  Services services{ui, given.files, given.clock};
  startUp(ui, records);
  for (;;) {
    records.flags = ScreenFlags{};
    runPass(services, keys, edition, records);
  }
}

}  // namespace travex
