// Batch drawing: the program started with arguments draws recorded beams
// without the screens and without a terminal.
//
//   travex-dxf [--no-hatch] [--recorded-paths] [-o NAME] [EXTRAS] FILE.cad ...
//   travex-dxf EXTRAS                 the screens, every drawing with EXTRAS
//
// EXTRAS are --valori, --inviluppo, --strati, --svg and --pdf (DrawingExtras).
//
// Each beam data file is read, checked as the screens check typed values,
// and its drawing written with the edition's writer. One line per drawing
// on standard output, one line per failure on standard error; every file
// is tried. Exit status 0 when all were drawn, 1 when any failed, 2 for a
// wrong command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "apps/command_line.h"
#include "cycle/edition.h"
#include "datafile/beam_file.h"
#include "datafile/field_reader.h"
#include "model/records.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace travex {

namespace batchStatus {
inline constexpr int allDrawn = 0;
inline constexpr int someFailed = 1;
inline constexpr int wrongCommandLine = 2;
}  // namespace batchStatus

// A command line that is wrong, asks for help or the version, or names data
// files (one whose `screens` is false): its answer, or its drawings.
int runBatch(const Edition& edition, const CommandLine& line, platform::FileSystem& files, platform::Clock& clock,
             std::ostream& out, std::ostream& err);

// How a recorded drawing name is checked: not at all (-o names the drawing),
// held by the field and relative to the current folder, or held by the field
// and allowed to be absolute or to name a drive (--recorded-paths).
enum class NameCheck { none, relativeOnly, anyPath };

// What the screens would have refused in a recorded beam, as an Italian
// message naming the value and what its rule asks ("Scala Momento = 0: deve
// essere diversa da 0"), or "" when the beam may be drawn. A recorded
// drawing name is refused, besides, when it climbs (".."), ends in "\" or
// "/" or, with NameCheck::relativeOnly, is absolute ("\X", "/X") or names a
// drive ("C:X"); a number field whose text is no number (`notNumbers`, as
// the reading listed them) is refused with that text, and a value whose
// text does not read as its number (`discords`) with both.
std::string refusedRecordedValue(const Beam& beam, const DrawingOptions& options, NameCheck names,
                                 const std::vector<NotANumber>& notNumbers = {},
                                 const std::vector<Discord>& discords = {});

// The Italian message of a run-time code, as the program shows it on the
// screen but without the surrounding blanks; the standard text for a code
// the screens have no message for.
std::string batchErrorMessage(platform::RuntimeError code);

}  // namespace travex
