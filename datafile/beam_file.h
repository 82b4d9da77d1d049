// The beam data file (name + ".cad"): one line of comma-terminated fields
// ending with "EOF". Both editions write and read the same format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datafile/field_reader.h"
#include "model/records.h"
#include "platform/file_system.h"

namespace travex {

// The most characters of a recorded text that reading keeps. Every text the
// screens type fits in far fewer (a name field holds 36); a text wider than
// its field (a value of the other edition, a hand-made file) is kept whole,
// so that it keeps its meaning: "SN" is no "S", and a drawing name of 40
// characters is refused rather than cut to 36.
inline constexpr std::size_t keptTextWidth = 64;

// A value whose recorded text does not read as its recorded number (see
// textReadsAs): where the value went, the number field as written and the
// text. The records hold the text and the value the field editor makes of
// it when typed (none, "not a number", when the field would refuse it), as
// the screens show it.
struct Discord {
  const float* value;
  std::string number;
  std::string text;
};

// The two counts as the file records them, before they are fitted to the
// tables: 20 spans stay 20, 2.5 stays 2.5, and each text is kept up to
// `recordedTextWidth` characters. `read` is false when the file ended or
// failed before the counts were read whole.
struct RecordedCounts {
  static constexpr std::size_t recordedTextWidth = keptTextWidth;
  bool read = false;
  float spanCount = 0;
  std::string spanCountText;
  float conditionCount = 0;
  std::string conditionCountText;
  // The number fields read into the records whose text is no number (0x10,
  // 12x, 1.2.3): where each value went, and its text. The records hold
  // what the field editor makes of such a text.
  std::vector<NotANumber> notNumbers;
  // The values, the counts among them, whose text disagrees with their
  // number, in file order.
  std::vector<Discord> discords;
};

// Opens the beam data file of a name for reading. A name that ends in
// ".cad", in any case, is the file itself; any other is given ".cad", or
// ".CAD" when only a file of that name is there (data files from old disks
// are in capitals), so that where both are there the one this program
// records is read. The result is none or the run-time code of opening the
// ".cad" file.
platform::RuntimeError openBeamFile(const std::string& name, platform::FileSystem& files,
                                    std::unique_ptr<platform::File>& file);

// `name` is the name as typed, without ".cad"; it is read as openBeamFile
// finds it, and always recorded with ".cad".
void writeBeamFile(const std::string& name, const Beam& beam, const DrawingOptions& options,
                   platform::FileSystem& files, const platform::FileErrorReporter& reportError);
// Reads the file into the records, its counts fitted to the tables, every
// text kept up to keptTextWidth characters; the counts as recorded go to
// `recorded` when it is given.
void readBeamFile(const std::string& name, Beam& beam, DrawingOptions& options,
                  platform::FileSystem& files, const platform::FileErrorReporter& reportError,
                  RecordedCounts* recorded = nullptr);

}  // namespace travex
