// What PgUp leaves behind on each screen that has it: the show flags of the
// screens the rest of this pass and the next one pass over, and where the
// load table opens. One table for every screen.
#pragma once

#include "model/records.h"

namespace travex {

enum class BackFrom { counts, spanLengths, loadTable, drawingOptions };

// Sets the flags as PgUp on `screen` leaves them.
void goBack(BackFrom screen, ScreenFlags& flags);

}  // namespace travex
