#include "platform/terminal/terminal.h"
#include <stdexcept>
#include <string>
namespace travex::platform {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
struct TerminalConsole::State {};
TerminalConsole::TerminalConsole(Console&) : state_(nullptr) { notBuilt("TerminalConsole"); }
TerminalConsole::~TerminalConsole() = default;
Key TerminalConsole::waitKey() { notBuilt("waitKey"); }
std::optional<Key> TerminalConsole::pollKey() { notBuilt("pollKey"); }
void TerminalConsole::beep() {}
void TerminalConsole::present() {}
void TerminalConsole::restore() {}
}
