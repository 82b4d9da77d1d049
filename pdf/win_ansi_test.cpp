#include "pdf/win_ansi.h"

#include <gtest/gtest.h>

namespace travex::pdf {
namespace {

TEST(WinAnsi, ItalianAccentsAndTheSignsOfTheSheetBecomeTheirCodes) {
  EXPECT_EQ(winAnsiFromUtf8("Unità più né"), "Unit\xE0 pi\xF9 n\xE9");
  EXPECT_EQ(winAnsiFromUtf8("È € – °"), "\xC8 \x80 \x96 \xB0");
  EXPECT_EQ(winAnsiFromUtf8("plain 1:50"), "plain 1:50");
}

TEST(WinAnsi, WhatItCannotSayBecomesAQuestionMark) {
  EXPECT_EQ(winAnsiFromUtf8("→"), "?");          // no arrow in WinAnsi
  EXPECT_EQ(winAnsiFromUtf8("a\xC3"), "a?");      // cut short
  EXPECT_EQ(winAnsiFromUtf8("\xE0\x41\x41"), "?AA");  // a lead byte without its followers
  EXPECT_EQ(winAnsiFromUtf8("\x01"), "?");
}

TEST(WinAnsi, StringLiteralsEscapeParenthesesBackslashesAndHighBytes) {
  EXPECT_EQ(stringLiteral("a(b)c\\"), "(a\\(b\\)c\\\\)");
  EXPECT_EQ(stringLiteral("Unit\xE0"), "(Unit\\340)");
}

TEST(HelveticaWidths, AreTheFontsOwn) {
  // From Helvetica's metrics: digits 556, i 222, W 944, space 278, à as a.
  EXPECT_EQ(helveticaWidth('0'), 556);
  EXPECT_EQ(helveticaWidth('i'), 222);
  EXPECT_EQ(helveticaWidth('W'), 944);
  EXPECT_EQ(helveticaWidth(' '), 278);
  EXPECT_EQ(helveticaWidth(0xE0), 556);
  EXPECT_EQ(helveticaWidth(0x80), 556);  // the euro sign
  EXPECT_DOUBLE_EQ(helveticaTextWidth("10", 10), 11.12);
}

}  // namespace
}  // namespace travex::pdf
