#include "screen/field_editor.h"
#include <stdexcept>
namespace travex {
[[noreturn]] static void notBuilt(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
void editField(Ui&, FieldEdit) { notBuilt("editField"); }
}
