// The programs' command line: read once, into one record, by one parser.
//
//   travex-dxf                        the screens
//   travex-dxf EXTRAS                 the screens, every drawing with EXTRAS
//   travex-dxf [OPTIONS] FILE.cad ... draws the recorded beams (batch.h)
//   travex-dxf [OPTIONS] FILE.csv ... draws the beams of sheets
//   travex-dxf --foglio FILE.cad ...  writes the sheet of each data file
//
// Every option is one row of the table in command_line.cpp, with its lines
// in the help text beside it; what it asks for is a field of CommandLine.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cycle/edition.h"
#include "model/records.h"

namespace travex {

struct CommandLine {
  bool help = false;     // --help, -h
  bool version = false;  // --version
  bool noHatch = false;  // --no-hatch
  bool recordedPaths = false;  // --recorded-paths: draw also recorded names that are absolute or name a drive
  bool sheets = false;  // --foglio: the sheet of each data file (NAME.csv), no drawing
  std::optional<std::string> output;  // -o NAME
  DrawingExtras extras;               // --valori, --inviluppo, --strati, --svg, --pdf, --r2000, --tm
  std::vector<std::string> dataFiles;  // the data files, wildcards already matched
  bool screens = false;  // no data files: the screens, with `extras` for their drawings
  std::string error;     // why the command line is wrong, or ""

  // What the solver is asked to do before each drawing, and with what.
  bool compute = false;  // --calcola: the moments of every condition from its Q
  bool arrange = false;  // --schemi: the conditions replaced by the load arrangements
  bool check = false;    // --verifica: a report on the typed moments
  std::optional<std::string> record;  // --registra NAME (without ".cad")
  // --estremi and --coefficienti, in the record the solver reads; the
  // lists of one value a span are copied into it once a beam's spans are known.
  SolverInput solver;
  // Whether --estremi and --coefficienti were given (a sheet's own ends and
  // factors hold where they were not).
  bool endsGiven = false, factorsGiven = false;
  struct SpanList {
    const char* option = nullptr;     // "--rigidezze"
    std::vector<std::string> texts;   // every value as a field holds it (decimal point)
  };
  std::optional<SpanList> stiffness;  // --rigidezze K1:K2:...
  std::optional<SpanList> permanent;  // --permanenti G1:G2:...
  std::optional<SpanList> variable;   // --variabili P1:P2:...
};

// A list of numbers: ':' between them, a decimal point or comma in each, an
// optional leading minus, digits with at most one point. Each as a field
// would hold it (a point for a comma); nothing when any is no number.
std::optional<std::vector<std::string>> numberList(const std::string& list);

// The files a data file name stands for (a name with wildcards, on a system
// whose shell leaves them to the program); the name itself when none.
using MatchFiles = std::vector<std::string> (*)(const std::string& name);

// The arguments after the program's name. Data file names are matched with
// `match` as they come; an option, and an option's value, are taken as they
// are.
CommandLine parseCommandLine(const Edition& edition, const std::vector<std::string>& args,
                             MatchFiles match = nullptr);

// What --help prints.
void printHelp(const Edition& edition, std::ostream& out);

}  // namespace travex
