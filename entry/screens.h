// The five data-entry screens of a pass. Each works in place on the run's
// records; a screen whose show flag is 0 sets it back to 1 and returns at
// once. Esc in any field ends the program (platform::ProgramEnd).
#pragma once

#include "model/records.h"
#include "entry/layout.h"
#include "screen/ui.h"

namespace travex {

void openingScreen(Ui& ui, const EntryLayout& layout, DataFileChoice& choice, ScreenFlags& flags,
                   RunState& run, float& fileStage);
void countsScreen(Ui& ui, const EntryLayout& layout, Beam& beam, ScreenFlags& flags,
                  LastKey& lastKey, RunState& run);
void spanLengthsScreen(Ui& ui, const EntryLayout& layout, Beam& beam, ScreenFlags& flags,
                       LastKey& lastKey, RunState& run);
// F2 opens the solver's window over the table (entry/solver_window.h).
void loadTableScreen(Ui& ui, const EntryLayout& layout, Beam& beam, SolverInput& solver,
                     ScreenFlags& flags, LastKey& lastKey, RunState& run);
// The beam is read only: PgDn refuses options under which its drawing
// could not be written whole.
void drawingOptionsScreen(Ui& ui, const EntryLayout& layout, const Beam& beam, DrawingOptions& options,
                          ScreenFlags& flags, LastKey& lastKey, RunState& run, float& fileStage);

}  // namespace travex
