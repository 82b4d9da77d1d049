#include "cycle/file_error.h"

#include <string>
#include <string_view>

#include "model/records.h"
#include "platform/file_system.h"
#include "platform/program_end.h"
#include "screen/primitives.h"

namespace travex {

namespace {

struct FileErrorMessage {
  platform::RuntimeError code;
  std::string_view text;  // centred on row 21
};

using rt = platform::RuntimeError;

constexpr FileErrorMessage messages[] = {
    {rt::badFileName, " Nome di file non valido  "},
    {rt::badFileNameOrNumber, " Nome di file non valido  "},
    {rt::diskNotReady, " Disco non pronto "},
    {rt::diskFull, " Disco pieno "},
    {rt::pathFileAccess, " Errore di accesso al percorso di ricerca del file "},
    {rt::fileNotFound, " File non trovato "},
    {rt::pathNotFound, " Percorso di ricerca non trovato "},
    // A beam data file that ends before its last field (cut short, or not a
    // data file at all): reported like the others instead of ending the
    // program, so that the beam typed so far is not lost.
    {rt::inputPastEnd, " File dati incompleto "},
};

constexpr int messageRow = 21;

const FileErrorMessage* messageFor(platform::RuntimeError code) {
  for (const FileErrorMessage& m : messages)
    if (m.code == code) return &m;
  return nullptr;
}

Resume resumptionFor(float stage, platform::RuntimeError code) {
  if (code == rt::fileNotFound)
    return stage == fileStage::readData ? Resume::passStart : Resume::nextOperation;
  if (stage == fileStage::readData || stage == fileStage::recordData) return Resume::passStart;
  if (stage == fileStage::drawing) return Resume::optionsStep;
  return Resume::nextOperation;
}

}  // namespace

std::string_view fileErrorMessage(platform::RuntimeError code) {
  const FileErrorMessage* message = messageFor(code);
  return message == nullptr ? std::string_view{} : message->text;
}

Resume handleFileError(Ui& ui, float stage, platform::RuntimeError code) {
  // A file about to be created does not exist yet: that is no error.
  if (code == rt::fileNotFound &&
      (stage == fileStage::recordData || stage == fileStage::drawing))
    return Resume::nextOperation;
  const FileErrorMessage* message = messageFor(code);
  if (message == nullptr) platform::endProgram(1, std::string(platform::standardErrorText(code)));
  showFileMessage(ui, message->text);
  return resumptionFor(stage, code);
}

void showFileMessage(Ui& ui, std::string_view text) {
  warningBeep(ui);
  const int column = (80 - static_cast<int>(text.size())) / 2;
  writeAt(ui, messageRow, column, text);
  waitForEnter(ui);
}

}  // namespace travex
