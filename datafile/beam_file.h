// The beam data file (name + ".cad"): one line of comma-terminated fields
// ending with "EOF". Both editions write and read the same format.
#pragma once

#include <memory>
#include <string>

#include "model/records.h"
#include "platform/file_system.h"

namespace travex {

// The two counts as the file records them, before they are fitted to the
// tables: 20 spans stay 20, 2.5 stays 2.5, and each text is kept up to
// `recordedTextWidth` characters. `read` is false when the file ended or
// failed before the counts were read whole.
struct RecordedCounts {
  static constexpr std::size_t recordedTextWidth = 64;
  bool read = false;
  float spanCount = 0;
  std::string spanCountText;
  float conditionCount = 0;
  std::string conditionCountText;
};

// Opens the beam data file of a name for reading. A name that ends in
// ".cad", in any case, is the file itself; any other is given ".cad", or
// ".CAD" when only a file of that name is there (data files from old disks
// are in capitals), so that where both are there the one this program
// records is read. The result is 0 or the run-time code of opening the
// ".cad" file.
int openBeamFile(const std::string& name, platform::FileSystem& files, std::unique_ptr<platform::File>& file);

// `name` is the name as typed, without ".cad"; it is read as openBeamFile
// finds it, and always recorded with ".cad".
void writeBeamFile(const std::string& name, const Beam& beam, const DrawingOptions& options,
                   platform::FileSystem& files, const platform::FileErrorReporter& reportError);
// Reads the file into the records, its counts fitted to the tables; the
// counts as recorded go to `recorded` when it is given.
void readBeamFile(const std::string& name, Beam& beam, DrawingOptions& options,
                  platform::FileSystem& files, const platform::FileErrorReporter& reportError,
                  RecordedCounts* recorded = nullptr);

}  // namespace travex
