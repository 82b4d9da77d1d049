#include "screen/field_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "model/acceptance.h"
#include "model/typed_number.h"
#include "platform/keyboard.h"
#include "screen/primitives.h"

namespace travex {

namespace {

namespace scan = platform::scan;
namespace keycode = platform::keycode;

constexpr std::string_view numericCharacters = "0123456789.-";

bool isExtendedKeyAccepted(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::del: case scan::ins: case scan::end: case scan::home: case scan::left:
    case scan::right: case scan::down: case scan::up: case scan::pgDn: case scan::pgUp:
    case scan::f1:
      return true;
    default:
      return false;
  }
}

bool isCharacterAccepted(FieldKind kind, std::uint8_t code) {
  if (code == keycode::backspace || code == keycode::enter || code == keycode::esc) return true;
  switch (kind) {
    case FieldKind::numeric:
      return code == ' ' || numericCharacters.find(static_cast<char>(code)) != std::string_view::npos;
    case FieldKind::name:
      return code == ' ' || isNameCharacter(static_cast<char>(code));
    case FieldKind::freeText:
      return code >= 32;
  }
  return false;
}

bool endsEdit(platform::Key key) {
  if (!key.isExtended()) return key.code == keycode::enter || key.code == keycode::esc;
  return key.scan == scan::pgDn || key.scan == scan::pgUp || key.scan == scan::down ||
         key.scan == scan::up || key.scan == scan::f1;
}

// One field on one row; every write goes through the cursor in the current
// colour, every read comes back from the screen cells.
struct Field {
  Ui& ui;
  int row;
  int first;
  int last;

  std::uint8_t at(int column) const { return ui.console.cell(row, column).ch; }

  void put(int column, std::uint8_t ch) {
    ui.console.setCursor(row, column);
    ui.console.writeChar(ch);
  }

  int position() const { return std::clamp(ui.console.cursorColumn(), first, last); }
  void moveTo(int column) { ui.console.setCursor(row, column); }
  void hideCursor() { ui.console.showCursor(false); }

  void fillMask() {
    for (int c = first; c <= last; ++c) put(c, maskChar);
  }

  // Writes a text from the first column, never past the last one.
  void writeFromStart(std::string_view text) {
    const std::size_t width = static_cast<std::size_t>(last - first + 1);
    int c = first;
    for (char ch : text.substr(0, std::min(width, text.size()))) put(c++, static_cast<std::uint8_t>(ch));
  }

  void closeUpTo(int from) {  // cells from..last move one to the left
    for (int c = from; c <= last; ++c) put(c - 1, at(c));
    put(last, maskChar);
  }

  void type(int p, std::uint8_t ch, bool insertMode) {
    if (insertMode) {
      hideCursor();
      for (int c = last - 1; c >= p; --c) put(c + 1, at(c));
    }
    put(p, ch);
    moveTo(std::min(p + 1, last));
  }

  int leftmostText() const {
    for (int c = first; c <= last; ++c)
      if (at(c) != maskChar) return c;
    return first;
  }

  int rightmostText() const {
    for (int c = last; c >= first; --c)
      if (at(c) != maskChar) return c;
    return first;
  }
};

}  // namespace

std::string fieldLook(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width == 0) return {};
  std::string look(text.substr(0, width - 1));
  look.push_back(static_cast<char>(widerMark));
  return look;
}

namespace {

// The check at the end of a numeric edit: the collected text, or nothing
// after the beeps of a refused one.
std::optional<std::string> checkedNumber(Ui& ui, const Field& field) {
  int minusSigns = 0;
  int points = 0;
  bool valid = true;
  std::string collected;
  for (int c = field.first; c <= field.last; ++c) {
    const std::uint8_t ch = field.at(c);
    if (ch == '-') {
      ++minusSigns;
      if (minusSigns == 1 && c != field.first) {
        for (int left = field.first; left < c; ++left) {
          if (field.at(left) != maskChar) {
            warningBeep(ui);
            valid = false;
          }
        }
      }
    }
    if (ch == '.') ++points;
    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == ' ') collected.push_back(static_cast<char>(ch));
  }
  if (minusSigns > 1 || points > 1) {
    warningBeep(ui);
    valid = false;
  }
  if (!valid) return std::nullopt;
  return collected;
}

void endNumeric(Field& field, FieldEdit& edit, const std::string& collected) {
  field.hideCursor();
  field.fillMask();
  field.writeFromStart(collected);
  edit.numberText = collected;
  edit.value = typedNumberValue(collected);
  if (edit.value == 0) {
    field.put(field.first, '0');
    edit.numberText = "0";
  }
}

void endText(Field& field, FieldEdit& edit, bool markInLastCell) {
  std::string compact;
  std::string padded;
  for (int c = field.first; c <= field.last; ++c) {
    const std::uint8_t ch = markInLastCell && c == field.last ? maskChar : field.at(c);
    if (ch != maskChar && ch != ' ') compact.push_back(static_cast<char>(ch));
    padded.push_back(ch == maskChar ? ' ' : static_cast<char>(ch));
  }
  edit.compactText = compact;
  edit.paddedText = padded;
  field.hideCursor();
  field.fillMask();
  field.writeFromStart(edit.kind == FieldKind::name ? compact : padded);
}

}  // namespace

void editField(Ui& ui, FieldEdit edit) {
  // The callers keep the field on one row inside the screen; should one not,
  // the field is narrowed to the screen rather than written past it.
  const int row = std::clamp(edit.row, 1, platform::screenRows);
  const int first = std::clamp(edit.firstColumn, 1, platform::screenColumns);
  const int last = std::clamp(edit.lastColumn, first, platform::screenColumns);
  Field field{ui, row, first, last};

  field.hideCursor();
  field.fillMask();
  const std::string initial = edit.kind == FieldKind::numeric ? edit.numberText
                              : edit.kind == FieldKind::name  ? edit.compactText
                                                              : edit.paddedText;
  const std::size_t width = static_cast<std::size_t>(last - first + 1);
  field.writeFromStart(fieldLook(initial, width));
  // A text wider than the field: the cells as shown, to tell whether the
  // user changed any of them.
  const bool wider = initial.size() > width;
  std::string shownCells;
  if (wider) {
    for (int c = first; c <= last; ++c) shownCells.push_back(static_cast<char>(field.at(c)));
  }
  const auto cellsAsShown = [&] {
    for (int c = first; c <= last; ++c)
      if (field.at(c) != static_cast<std::uint8_t>(shownCells[static_cast<std::size_t>(c - first)])) return false;
    return true;
  };
  bool insertMode = false;
  field.moveTo(first);

  for (;;) {
    ui.console.setCursorShape(insertMode ? platform::insertCursor : platform::overwriteCursor);
    ui.console.showCursor(true);
    const platform::Key key = nextKey(ui);
    edit.keyCode = key.code;
    edit.scanCode = key.scan;

    if (key.isExtended() ? !isExtendedKeyAccepted(key.scan) : !isCharacterAccepted(edit.kind, key.code)) {
      warningBeep(ui);
      continue;
    }

    const int p = field.position();
    if (endsEdit(key)) {
      if (wider && cellsAsShown()) {
        // Kept whole: the value and text as given (a text output of the
        // kind gets the whole text).
        if (edit.kind != FieldKind::numeric) edit.compactText = edit.paddedText = initial;
        field.hideCursor();
        return;
      }
      if (edit.kind == FieldKind::numeric) {
        const std::optional<std::string> collected = checkedNumber(ui, field);
        if (!collected) continue;
        endNumeric(field, edit, *collected);
      } else {
        // Changed: the mark, where it still stands, is no character of the text.
        endText(field, edit, wider && field.at(last) == widerMark);
      }
      field.hideCursor();
      return;
    }

    if (key.isExtended()) {
      switch (key.scan) {
        case scan::ins:
          insertMode = !insertMode;
          break;
        case scan::left:
          if (p > first) field.moveTo(p - 1);
          break;
        case scan::right:
          if (p < last) field.moveTo(p + 1);
          break;
        case scan::del:
          field.hideCursor();
          field.closeUpTo(p + 1);
          field.moveTo(p);
          break;
        case scan::home:
          field.moveTo(field.leftmostText());
          break;
        case scan::end:
          field.moveTo(field.rightmostText());
          break;
        default:
          break;
      }
    } else if (key.code == keycode::backspace) {
      if (p > first) {
        field.hideCursor();
        field.closeUpTo(p);
        field.moveTo(p - 1);
      }
    } else {
      field.type(p, key.code == ' ' ? maskChar : key.code, insertMode);
    }
  }
}

}  // namespace travex
