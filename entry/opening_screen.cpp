// The opening screen: the program's title, the two questions about the beam
// data files and their names, and after an output the time it took.
#include <string>
#include <utility>

#include "entry/form.h"
#include "entry/screens.h"
#include "model/acceptance.h"
#include "screen/help.h"
#include "screen/primitives.h"

namespace travex {

namespace {

using form::Ending;
using form::Place;

constexpr Place useStoredField{10, 58, 58};
constexpr Place readNameField{12, 47, 79};
constexpr Place recordField{14, 58, 58};
constexpr Place recordNameField{16, 47, 79};

// Esc ends the program in white on black.
constexpr int endForeground = 15;
constexpr int endBackground = 0;

void fitChoice(DataFileChoice& choice) {
  form::fitToField(choice.useStored, useStoredField.width());
  form::fitToField(choice.readName, readNameField.width());
  form::fitToField(choice.record, recordField.width());
  form::fitToField(choice.recordName, recordNameField.width());
}

void drawOpening(Ui& ui, const DataFileChoice& choice, const RunState& run) {
  form::useScreenColours(ui, run);
  ui.console.clear();
  form::writeTitle(ui, run);
  writeAt(ui, 10, 5, " Vuoi utilizzare dati registrati in un file [S/N]: ");
  writeAt(ui, 14, 5, " Vuoi registrare i dati di input in un file [S/N]: ");
  writeAt(ui, 12, 5, " Se SI'inserisci il nome del file .CAD: ");
  writeAt(ui, 16, 5, " Se SI'inserisci il nome del file .CAD: ");
  form::writeKeyLegend(ui, false);
  for (const auto& [place, text] : {std::pair{useStoredField, &choice.useStored},
                                    std::pair{readNameField, &choice.readName},
                                    std::pair{recordField, &choice.record},
                                    std::pair{recordNameField, &choice.recordName}})
    form::writeField(ui, place, form::maskRun(place.width()), *text);
}

// Shown once after a drawing output, until a key is pressed; after one that
// did not complete, in its place, that the old drawing was not replaced.
void showElapsedTime(Ui& ui, RunState& run) {
  if (run.drawingInterrupted) {
    writeAt(ui, 20, 19, " Disegno interrotto: file non sostituito ");
  } else {
    writeAt(ui, 20, 19, " Tempo Di Elaborazione [h:m:s] = " + run.elapsedText + " ");
  }
  ui.keyboard.waitKey();
  form::useScreenColours(ui, run);
  writeAt(ui, 20, 19, std::string(46, ' '));
  form::useFormColours(ui);
  run.showElapsed = 0;
}

struct Question {
  Place answerField;
  std::string& answer;
  Place nameField;
  std::string& name;
};

// Items 1 and 3: the answer is asked until it is S or N (F1 leaves the loop
// for the help window). An "N" masks and empties the name below it and moves
// the counter past the name item.
void askQuestion(Ui& ui, Question q, float& item, float& keyCode, float& scanCode) {
  for (;;) {
    form::editName(ui, q.answerField, q.answer, keyCode, scanCode);
    Ending key = form::endingOf(keyCode, scanCode);
    if (key == Ending::esc) form::endProgramCleared(ui, endForeground, endBackground);
    toCapitals(q.answer);
    if (isYesOrNo(q.answer) || key == Ending::f1) break;
    warningBeep(ui);
    q.answer.clear();
    writeAt(ui, q.answerField.row, q.answerField.firstColumn, form::maskRun(1));
  }
  if (q.answer == "N") {
    writeAt(ui, q.nameField.row, q.nameField.firstColumn, form::maskRun(q.nameField.width()));
    item += 1;
    q.name.clear();
  }
}

// Up: the previous item that matters; `counter` is one past the question
// when its answer was "N".
float itemBeforeUp(float counter, const DataFileChoice& choice) {
  const bool readS = choice.useStored == "S", readN = choice.useStored == "N";
  const bool recordS = choice.record == "S", recordN = choice.record == "N";
  if (counter == 1) {
    if (recordN) return 2;
    if (recordS) return 3;
  } else if (counter == 2) {
    if (readS) return 0;
    if (readN && recordS) return 3;
  } else if (counter == 3) {
    if (readN) return 0;
    if (readS) return 1;
  } else if (counter == 4) {
    if (recordN && readS) return 1;
    if (recordS) return 2;
  }
  return counter;
}

}  // namespace

void openingScreen(Ui& ui, const EntryLayout& layout, DataFileChoice& choice, ScreenFlags& flags,
                   RunState& run, float& fileStage) {
  run.openingShown = 0;
  if (form::skippedOnce(flags.showOpening)) return;
  run.openingShown = 1;

  fitChoice(choice);
  drawOpening(ui, choice, run);
  if (run.showElapsed == 1) showElapsedTime(ui, run);

  float keyCode = 0, scanCode = 0;
  float item = 0;
  for (;;) {
    item += 1;
    if (fileStage == fileStage::readData)
      item = 2;
    else if (fileStage == fileStage::recordData)
      item = 4;
    fileStage = fileStage::none;

    const float edited = item;
    if (item == 1) {
      askQuestion(ui, {useStoredField, choice.useStored, readNameField, choice.readName}, item,
                  keyCode, scanCode);
    } else if (item == 3) {
      askQuestion(ui, {recordField, choice.record, recordNameField, choice.recordName}, item,
                  keyCode, scanCode);
    } else if (item == 2) {
      form::editName(ui, readNameField, choice.readName, keyCode, scanCode);
    } else {
      form::editName(ui, recordNameField, choice.recordName, keyCode, scanCode);
    }

    switch (form::endingOf(keyCode, scanCode)) {
      case Ending::esc:
        form::endProgramCleared(ui, endForeground, endBackground);
      case Ending::f1:
        showHelp(ui, layout.help);
        item = edited - 1;  // the same item again, also after an "N" answer
        break;
      case Ending::up:
        item = itemBeforeUp(item, choice);
        break;
      case Ending::pgUp:
        warningBeep(ui);
        item = edited - 1;  // the cursor stays on the item
        break;
      case Ending::pgDn:
        if (choice.useStored == "S" && choice.readName.empty()) {
          warningBeep(ui);
          item = 1;
        } else if (choice.record == "S" && choice.recordName.empty()) {
          warningBeep(ui);
          item = 3;
        } else if (!choice.useStored.empty() && !choice.record.empty()) {
          flags.showOpening = 1;
          return;
        }
        break;
      default:
        break;
    }
    if (item == 4) item = 0;
  }
}

}  // namespace travex
