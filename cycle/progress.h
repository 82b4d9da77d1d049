// How far a long drawing has come, shown next to " Attendere Prego " on row
// 22, and Esc to abandon it.
#pragma once

#include <cstdint>
#include <string>

#include "cycle/progress_keyboard.h"
#include "output/drawing_writer.h"
#include "platform/clock.h"
#include "screen/ui.h"

namespace travex {

// Shows nothing during the first second of a drawing; after that the
// percentage done (" 42%" from row 22, column 48) in the colours in force,
// brought to the display at once. Esc, pressed at any time from the
// drawing's start, abandons it at the next report (the drawing reports every
// few thousand segments); other keys are kept for the screens that follow.
class ScreenProgress : public DrawingProgress {
 public:
  // The drawing starts now; `keys` is the keyboard of `ui`.
  ScreenProgress(Ui& ui, TypeAheadKeyboard& keys, platform::Clock& clock);
  bool update(std::uint64_t segmentsDone, std::uint64_t segmentsTotal) override;

  static constexpr double quietSeconds = 1.0;
  static constexpr int row = 22;
  static constexpr int column = 48;

 private:
  Ui& ui_;
  TypeAheadKeyboard& keys_;
  platform::Clock& clock_;
  double start_;
};

// " 42%": the whole percentage, right-aligned in three digits after a space.
std::string progressText(std::uint64_t segmentsDone, std::uint64_t segmentsTotal);

}  // namespace travex
