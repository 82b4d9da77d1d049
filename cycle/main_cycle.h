// The whole program flow: start-up, then passes of screens, file tests,
// recording and drawing, until Esc ends the program.
#pragma once

#include "cycle/edition.h"
#include "model/records.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "screen/ui.h"

namespace travex {

struct Services {
  Ui& ui;
  platform::FileSystem& files;
  platform::Clock& clock;
};

// Never returns normally: the program ends through platform::ProgramEnd.
void mainCycle(Services& services, const Edition& edition, Records& records);

}  // namespace travex
