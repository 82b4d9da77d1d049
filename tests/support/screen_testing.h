// Running one data-entry screen on the test console from a key script, and
// what came of it: the screen returned, ended the program, or waited for a
// key after the script ran out (the cursor then stands in the field the
// screen is editing).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <ostream>

#include <gtest/gtest.h>

#include "apps/editions.h"
#include "platform/program_end.h"
#include "tests/support/test_console.h"

namespace travex::testing {

// A typed text or one key.
using Stroke = std::variant<std::string_view, platform::Key>;
using Script = std::vector<Stroke>;

inline void play(ScriptedKeyboard& keyboard, const Script& script) {
  for (const Stroke& s : script) {
    if (const auto* text = std::get_if<std::string_view>(&s))
      keyboard.type(*text);
    else
      keyboard.press(std::get<platform::Key>(s));
  }
}

enum class End { returned, programEnded, waiting };

inline const char* endName(End e) {
  return e == End::returned ? "returned" : e == End::programEnded ? "program ended" : "waiting";
}

struct Outcome {
  End end;
  int row;     // the cursor when the screen ended or waited
  int column;
  int beeps;
};

inline Outcome runScreen(TestConsole& t, const Script& script, const std::function<void()>& screen) {
  play(t.keyboard, script);
  End end = End::returned;
  try {
    screen();
  } catch (const platform::ProgramEnd&) {
    end = End::programEnded;
  } catch (const ScriptExhausted&) {
    end = End::waiting;
  }
  return {end, t.console.cursorRow(), t.console.cursorColumn(), t.speaker.beeps};
}

// One expected text at (row, column) of the screen, as UTF-8.
struct Placed {
  int row;
  int column;
  std::string text;
};

inline std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

inline void expectTexts(const TestConsole& t, const std::vector<Placed>& texts) {
  for (const Placed& p : texts) {
    const int last = p.column + static_cast<int>(utf8Length(p.text)) - 1;
    EXPECT_EQ(t.text(p.row, p.column, last), p.text) << "at row " << p.row << ", column " << p.column;
  }
}

// The title of the opening and counts screens.
inline std::vector<Placed> titleTexts() {
  return {{5, 12, "PROGRAMMA PER IL TRACCIAMENTO DEI DIAGRAMMI DEL MOMENTO"},
          {6, 12, "E DEL TAGLIO DI UNA TRAVE (MAX 19 CAMPATE)  CON AUTOCAD "},
          {2, 36, " TRAVEX "}};
}

// The two editions' layouts, for the screens whose fields differ.
struct NamedLayout {
  const char* name;
  const EntryLayout* layout;
};
inline void PrintTo(const NamedLayout& c, std::ostream* out) { *out << c.name; }
inline std::vector<NamedLayout> bothLayouts() {
  return {{"dxf", &dxfEdition().layout}, {"dxb", &dxbEdition().layout}};
}
inline std::string layoutName(const ::testing::TestParamInfo<NamedLayout>& info) {
  return info.param.name;
}

inline std::string maskText(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "\u2592";
  return s;
}

}  // namespace travex::testing
