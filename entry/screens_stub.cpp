/*
 * Bodies for the entry screens that do no work: every one passes its own name to a shared helper,
 * which throws std::logic_error. A run that reaches one of them stops there, with the screen's
 * name in the message.
 */
#include <stdexcept>
#include <string>

#include "entry/screens.h"

namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void openingScreen(Ui&, const EntryLayout&, DataFileChoice&, ScreenFlags&, RunState&, float&) { notBuilt("openingScreen"); }
void countsScreen(Ui&, const EntryLayout&, Beam&, ScreenFlags&, LastKey&, RunState&) { notBuilt("countsScreen"); }
void spanLengthsScreen(Ui&, const EntryLayout&, Beam&, ScreenFlags&, LastKey&, RunState&) { notBuilt("spanLengthsScreen"); }
void loadTableScreen(Ui&, const EntryLayout&, Beam&, ScreenFlags&, LastKey&, RunState&) { notBuilt("loadTableScreen"); }
void drawingOptionsScreen(Ui&, const EntryLayout&, DrawingOptions&, ScreenFlags&, LastKey&, RunState&, float&) { notBuilt("drawingOptionsScreen"); }
}  // namespace travex
