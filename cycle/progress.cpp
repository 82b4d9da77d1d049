/*
 * Turns a drawing's reports into a percentage on the waiting row, and tells the drawing to stop
 * once Esc has been pressed.
 */
#include "cycle/progress.h"

#include <cstdio>
#include <string>

#include "screen/primitives.h"

namespace travex {

ScreenProgress::ScreenProgress(Ui& ui, TypeAheadKeyboard& keys, platform::Clock& clock)
    : ui_(ui), keys_(keys), clock_(clock), start_(clock.now()) {}

std::string progressText(std::uint64_t segmentsDone, std::uint64_t segmentsTotal) {
  std::uint64_t percent = 100;
  // Division rounds down, so 999 of 1000 shows 99% and 100% waits for the last segment. A total of
  // 0 skips the division and gives 100.
  if (segmentsTotal > 0 && segmentsDone < segmentsTotal) percent = segmentsDone * 100 / segmentsTotal;
  char text[16];
  std::snprintf(text, sizeof text, "%3u%%", static_cast<unsigned>(percent));
  return text;
}

bool ScreenProgress::update(std::uint64_t segmentsDone, std::uint64_t segmentsTotal) {
  // The keys are heard from the drawing's start; the quiet second only
  // holds the percentage back.
  keys_.takeWaiting();
  if (keys_.takeEsc()) return false;
  if (clock_.now() - start_ < quietSeconds) return true;
  writeAt(ui_, row, column, progressText(segmentsDone, segmentsTotal));
  ui_.display.present();
  return true;
}

}  // namespace travex
