// What both drawing writers are given and report.
#pragma once

#include <cstdint>

#include "model/records.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace travex {

// Told how far a long drawing has come; answers false to abandon it.
class DrawingProgress {
 public:
  virtual ~DrawingProgress() = default;
  virtual bool update(std::uint64_t segmentsDone, std::uint64_t segmentsTotal) = 0;
};

struct DrawingOutput {
  platform::FileSystem& files;
  platform::Clock& clock;
  platform::FileErrorReporter reportError;
  DrawingProgress* progress = nullptr;
};

struct DrawingResult {
  bool complete = false;       // the file was written whole and closed
  std::uint64_t segments = 0;  // segments written
  std::uint64_t bytes = 0;     // bytes written
  // The picture asked for beside the drawing (--svg) was written whole; a
  // failed picture leaves the drawing complete and any old picture as it was.
  bool pictureWritten = true;
  // The printed sheet asked for (--pdf) was written whole; as the picture.
  bool sheetWritten = true;
  // The table of values asked for (--tabella) was written whole; as the picture.
  bool tableWritten = true;
  // It was not written because it would take more A3 sheets than are printed.
  bool sheetTooLarge = false;
};

// hh:mm:ss of a duration in seconds, rounded to the nearest second.
std::string elapsedTimeText(double seconds);

using DrawingWriter = DrawingResult (*)(const Beam&, const DrawingOptions&, RunState&,
                                        DrawingOutput&);

}  // namespace travex
