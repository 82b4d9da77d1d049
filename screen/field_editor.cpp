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

bool isExtendedKeyAccepted(std::uint8_t scanCode, bool f2EndsEdit) {
  switch (scanCode) {
    case scan::del: case scan::ins: case scan::end: case scan::home: case scan::left:
    case scan::right: case scan::down: case scan::up: case scan::pgDn: case scan::pgUp:
    case scan::f1:
      return true;
    case scan::f2:
      return f2EndsEdit;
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
         key.scan == scan::up || key.scan == scan::f1 || key.scan == scan::f2;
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

  std::string cells() const {
    std::string all;
    for (int c = first; c <= last; ++c) all.push_back(static_cast<char>(at(c)));
    return all;
  }

  std::size_t width() const { return static_cast<std::size_t>(last - first + 1); }
};

constexpr char maskCell = static_cast<char>(maskChar);

std::size_t textEnd(std::string_view cells) {  // one past the last character
  const std::size_t last = cells.find_last_not_of(maskCell);
  return last == std::string_view::npos ? 0 : last + 1;
}

// A text wider than its field, held whole as a row of cells longer than the
// field: its characters, blanks as mask characters, and one mask cell after
// them (while the limit allows) so that the cursor can go on past the end
// and type there. The field shows `width` cells of the row from `offset`;
// where the row holds text before or after them, the first or last cell
// shows a mark instead (fields of fewer than three cells have no room for
// marks and show the cells alone). The cursor stands on a shown cell.
struct WiderText {
  std::string cells;
  std::size_t limit;
  std::size_t width;
  bool marks;
  std::size_t p = 0;       // the cursor's cell of the row
  std::size_t offset = 0;  // the row's cell shown in the field's first cell

  WiderText(std::string_view text, std::size_t fieldWidth)
      : cells(text), limit(std::max(longestEditedText, text.size())), width(fieldWidth),
        marks(fieldWidth >= 3) {
    keepRoomAtTheEnd();
  }

  void keepRoomAtTheEnd() {
    if ((cells.empty() || cells.back() != maskCell) && cells.size() < limit) cells.push_back(maskCell);
  }

  bool cutBefore(std::size_t from) const { return marks && from > 0; }
  bool cutAfter(std::size_t from) const {
    return marks && textEnd(cells) > from + width;
  }
  std::size_t firstShown(std::size_t from) const { return from + (cutBefore(from) ? 1 : 0); }
  std::size_t lastShown(std::size_t from) const { return from + width - 1 - (cutAfter(from) ? 1 : 0); }

  // The shown part follows the cursor, never scrolled further than the text
  // needs.
  void follow() {
    const std::size_t needed = std::max(textEnd(cells), p + 1);
    offset = needed <= width ? 0 : std::min(offset, needed - width);
    while (p < firstShown(offset)) --offset;
    while (p > lastShown(offset)) ++offset;
  }

  std::uint8_t shown(std::size_t j) const {
    if (j == 0 && cutBefore(offset)) return widerMarkLeft;
    if (j + 1 == width && cutAfter(offset)) return widerMark;
    const std::size_t i = offset + j;
    return i < cells.size() ? static_cast<std::uint8_t>(cells[i]) : maskChar;
  }

  void closeUpAt(std::size_t i) {  // the cell i goes, the rest moves left
    cells.erase(i, 1);
    cells.push_back(maskCell);
  }

  // False when the row is full to its limit and an insert would drop a
  // character.
  bool type(std::uint8_t ch, bool insertMode) {
    if (insertMode) {
      if (cells.back() != maskCell) {
        if (cells.size() >= limit) return false;
        cells.push_back(maskCell);
      }
      cells.insert(p, 1, static_cast<char>(ch));
      cells.pop_back();  // a mask cell
    } else {
      cells[p] = static_cast<char>(ch);
    }
    keepRoomAtTheEnd();
    p = std::min(p + 1, cells.size() - 1);
    return true;
  }

  // Acts on a key that does not end the edit; false for a refused one.
  bool act(platform::Key key, bool& insertMode) {
    if (key.isExtended()) {
      switch (key.scan) {
        case scan::ins: insertMode = !insertMode; break;
        case scan::left: if (p > 0) --p; break;
        case scan::right: if (p + 1 < cells.size()) ++p; break;
        case scan::del: closeUpAt(p); break;
        case scan::home: {
          const std::size_t i = cells.find_first_not_of(maskCell);
          p = i == std::string::npos ? 0 : i;
          break;
        }
        case scan::end: p = textEnd(cells) == 0 ? 0 : textEnd(cells) - 1; break;
        default: break;
      }
      return true;
    }
    if (key.code == keycode::backspace) {
      if (p > 0) closeUpAt(--p);
      return true;
    }
    return type(key.code == ' ' ? maskChar : key.code, insertMode);
  }

  void show(Field& field) {
    follow();
    field.hideCursor();
    for (std::size_t j = 0; j < width; ++j) field.put(field.first + static_cast<int>(j), shown(j));
    field.moveTo(field.first + static_cast<int>(p - offset));
  }

  // The row as the field's cells: at least the field's width, up to the
  // end of the text.
  std::string content() const { return cells.substr(0, std::max(width, textEnd(cells))); }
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

// The check at the end of a numeric edit over the field's cells: the
// collected text, or nothing after the beeps of a refused one.
std::optional<std::string> checkedNumber(Ui& ui, std::string_view cells) {
  int minusSigns = 0;
  int points = 0;
  bool valid = true;
  std::string collected;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto ch = static_cast<std::uint8_t>(cells[c]);
    if (ch == '-') {
      ++minusSigns;
      if (minusSigns == 1 && c != 0) {
        for (std::size_t left = 0; left < c; ++left) {
          if (cells[left] != maskCell) {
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

// The field shows a final text from its first cell over mask characters.
void showFinal(Field& field, std::string_view text) {
  field.hideCursor();
  field.fillMask();
  field.writeFromStart(fieldLook(text, field.width()));
}

void endNumeric(Field& field, FieldEdit& edit, const std::string& collected) {
  showFinal(field, collected);
  edit.numberText = collected;
  edit.value = typedNumberValue(collected);
  if (edit.value == 0) {
    field.put(field.first, '0');
    edit.numberText = "0";
  }
}

void endText(Field& field, FieldEdit& edit, std::string_view cells) {
  std::string compact;
  std::string padded;
  for (char cell : cells) {
    const auto ch = static_cast<std::uint8_t>(cell);
    if (ch != maskChar && ch != ' ') compact.push_back(cell);
    padded.push_back(ch == maskChar ? ' ' : cell);
  }
  edit.compactText = compact;
  edit.paddedText = padded;
  showFinal(field, edit.kind == FieldKind::name ? compact : padded);
}

// The key loop, in overwrite mode at the start of every call: `onKey` acts
// on each accepted key that does not end the edit (false: refused),
// `cells` gives the field's content at the end and `unchanged` tells
// whether it is still the initial text.
template <typename Cells, typename OnKey, typename Unchanged>
void runEdit(Ui& ui, Field& field, FieldEdit& edit, const std::string& initial, Cells cells, OnKey onKey,
             Unchanged unchanged) {
  bool insertMode = false;
  for (;;) {
    ui.console.setCursorShape(insertMode ? platform::insertCursor : platform::overwriteCursor);
    ui.console.showCursor(true);
    const platform::Key key = nextKey(ui);
    edit.keyCode = key.code;
    edit.scanCode = key.scan;

    if (key.isExtended() ? !isExtendedKeyAccepted(key.scan, edit.f2EndsEdit)
                         : !isCharacterAccepted(edit.kind, key.code)) {
      warningBeep(ui);
      continue;
    }
    if (!endsEdit(key)) {
      if (!onKey(key, insertMode)) warningBeep(ui);
      continue;
    }
    if (unchanged()) {
      // Kept whole: the value and text as given (a text output of the kind
      // gets the whole text).
      if (edit.kind != FieldKind::numeric) edit.compactText = edit.paddedText = initial;
      showFinal(field, initial);
      return;
    }
    const std::string content = cells();
    if (edit.kind == FieldKind::numeric) {
      const std::optional<std::string> collected = checkedNumber(ui, content);
      if (!collected) continue;
      endNumeric(field, edit, *collected);
    } else {
      endText(field, edit, content);
    }
    return;
  }
}

// A text that fits: the field's cells are its content, every key acts on
// them in place.
bool actInCells(Field& field, platform::Key key, bool& insertMode) {
  const int p = field.position();
  if (key.isExtended()) {
    switch (key.scan) {
      case scan::ins:
        insertMode = !insertMode;
        break;
      case scan::left:
        if (p > field.first) field.moveTo(p - 1);
        break;
      case scan::right:
        if (p < field.last) field.moveTo(p + 1);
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
    if (p > field.first) {
      field.hideCursor();
      field.closeUpTo(p);
      field.moveTo(p - 1);
    }
  } else {
    field.type(p, key.code == ' ' ? maskChar : key.code, insertMode);
  }
  return true;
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
  if (initial.size() <= field.width() || field.width() < 3) {
    // A field too narrow for the marks (an answer, a count) shows a wider
    // text with the mark in its last cell and keeps it whole while its
    // cells stay as shown; a change makes the cells its content, the mark
    // no character of it.
    const std::string look = fieldLook(initial, field.width());
    const bool wider = look != initial;
    field.writeFromStart(look);
    field.moveTo(first);
    runEdit(ui, field, edit, initial,
            [&] {
              std::string cells = field.cells();
              if (wider && cells.back() == static_cast<char>(widerMark)) cells.back() = maskCell;
              return cells;
            },
            [&](platform::Key key, bool& insertMode) { return actInCells(field, key, insertMode); },
            [&] { return wider && field.cells() == look; });
  } else {
    WiderText text(initial, field.width());
    text.show(field);
    runEdit(ui, field, edit, initial, [&] { return text.content(); },
            [&](platform::Key key, bool& insertMode) {
              const bool done = text.act(key, insertMode);
              text.show(field);
              return done;
            },
            [&] { return std::string_view(text.cells).substr(0, textEnd(text.cells)) == initial; });
  }
  field.hideCursor();
}

}  // namespace travex
