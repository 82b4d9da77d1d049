/*
 * Checks number conversion on its own first, then whole sequences of field reads over an in-memory
 * file. The conversion tests compare exact singles and, apart from that, whether the text counted
 * as a number. The sequence tests run a small script of reads through a fresh reader and compare
 * the joined results and the final error. Destinations are preset to marker values, so a read that
 * left its destination alone shows up in the results.
 */
#include "datafile/field_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "tests/support/memory_file_system.h"

namespace travex {
namespace {

using code = platform::RuntimeError;

struct NumberCase {
  std::string text;
  float value;
};

TEST(DataFileNumber, IsTheNearestSingleOfTheDecimalText) {
  const NumberCase cases[] = {
      {"5", 5},
      {"-2.5", -2.5f},
      {".25", 0.25f},
      {"+4", 4},
      {"5.", 5},
      {"1E+07", 1e7f},
      {"1.234568E+07", 12345680.f},
      {"-2E-2", -0.02f},
      {"1e3", 1000},
      {"0.1", 0.1f},
      {"16777217", 16777216.f},  // a tie between two singles goes to the even one
      // Just above the tie between 1 and the next single: by way of a double
      // it would round twice and give 1.
      {"1.0000000596046448", std::nextafter(1.0f, 2.0f)},
      {"1.401298E-45", std::numeric_limits<float>::denorm_min()},
      {"3.402823E+38", 3.402823e38f},
      {std::string(60, '0') + "1", 1},
      {"1" + std::string(60, '0') + "E-60", 1},
  };
  // The comparison is exact, with no tolerance, because a neighbouring single would already be a
  // rounding mistake.
  for (const auto& c : cases) EXPECT_EQ(dataFileNumber(c.text), c.value) << c.text;
}

// Covers both ways to an infinity, by size and by word, and checks that each such text still
// counts as a number. The eleven-digit exponents also go past the point where the exponent stops
// growing.
TEST(DataFileNumber, PastTheSinglesIsAnInfinityAndTheWordsAreNoFiniteNumbers) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const NumberCase cases[] = {
      {"1E+39", infinity},   {"-1E+99999999999", -infinity}, {"3.4028236E+38", infinity},
      {"1E-60", 0},          {"-1E-99999999999", 0},         {"0E+99999", 0},
      {"inf", infinity},     {"-Infinity", -infinity},       {"+INF", infinity},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dataFileNumber(c.text), c.value) << c.text;
    EXPECT_TRUE(readNumberField(c.text).isNumber) << c.text;
  }
  // Since -0 equals 0, the table above can't show the sign of the zero; signbit does.
  EXPECT_TRUE(std::signbit(dataFileNumber("-1E-60")));
  // A nan is unequal to everything, itself included, so it can't stand in the table either.
  EXPECT_TRUE(std::isnan(dataFileNumber("nan")));
  EXPECT_TRUE(std::isnan(dataFileNumber("-NaN")));
}

// A text that is no number gives what the field editor makes of it in a
// number field, or no number at all where the field would refuse it.
TEST(DataFileNumber, TextThatIsNoNumberIsReadAsTheFieldWould) {
  const NumberCase typed[] = {{"0x10", 10}, {"12x", 12}, {"-", 0}, {".", 0}, {"ABC", 0},
                              {"1,5", 15}, {"E5", 5},   {"1E5.5", 15.5f}, {"\"5\"", 5}};
  for (const auto& c : typed) {
    EXPECT_FALSE(readNumberField(c.text).isNumber) << c.text;
    EXPECT_EQ(dataFileNumber(c.text), c.value) << c.text;
  }
  // These hold only characters that a number field takes, but in an order that gives no value, so
  // the result is nan instead of 0.
  for (const char* refused : {"1.2.3", "--5", "5-", "+-1"}) {
    EXPECT_FALSE(readNumberField(refused).isNumber) << refused;
    EXPECT_TRUE(std::isnan(dataFileNumber(refused))) << refused;
  }
  // Empty text is the exception: it gives 0 and still counts as a number.
  EXPECT_TRUE(readNumberField("").isNumber);
  EXPECT_EQ(dataFileNumber(""), 0);
}

// A script of field reads: N reads a number field, T a text field (of
// width 10). The results are joined with "|", numbers as %g.
struct FieldCase {
  const char* name;
  std::string input;
  // One letter for each read, carried out from left to right.
  const char* reads;
  const char* results;
  platform::RuntimeError error;  // after the reads
};

// Runs the whole script on one reader, so each read starts where the one before it stopped. The
// error is taken after the last read and handed back through `error`.
std::string runFields(const std::string& input, const char* reads, platform::RuntimeError& error) {
  testing::MemoryFileSystem files;
  files.files["F"] = input;
  std::unique_ptr<platform::File> file;
  EXPECT_EQ(files.open("F", platform::OpenMode::read, file), code::none);
  FieldReader reader(*file);
  std::string results;
  for (const char* r = reads; *r != '\0'; ++r) {
    // The bar is added only once there is some output, so an empty first text would leave no bar
    // in front of the second result.
    if (!results.empty()) results += "|";
    if (*r == 'N') {
      // Appears as -99 in the results when the reader had already stopped and left the value
      // alone.
      float value = -99;
      reader.number(value);
      char text[32];
      std::snprintf(text, sizeof text, "%g", value);
      results += text;
    } else {
      // The question mark plays the same part for texts: an empty field gives "", a field that was
      // never read gives "?".
      std::string text = "?";
      reader.text(text, 10);
      results += text;
    }
  }
  error = reader.error();
  return results;
}

TEST(FieldReader, ReadsFieldsByTheirRules) {
  // In the buffer case, 4094 spaces put the 5 and the carriage return in the last two of the 4096
  // bytes, and the line feed comes first in the next fill. The reader must still take the pair as
  // one line end, or the 7 would be lost behind an extra character.
  const FieldCase cases[] = {
      {"spaces around numbers and texts", "  5  ,  ABC  ,", "NT", "5|ABC", code::none},
      {"line ends separate fields", "5\r\nABC\r\n7\r\n", "NTN", "5|ABC|7", code::none},
      {"a carriage return alone", "1,2\r3,", "NNN", "1|2|3", code::none},
      {"a line feed is no separator", "AB\nC,", "T", "AB\nC", code::none},
      {"quoted text keeps commas and spaces", "\" A, B \"  ,9 ,", "TN", " A, B |9", code::none},
      {"quoted text at the end of the file", "\"AB", "TT", "AB|?", code::inputPastEnd},
      {"a character after a quote starts the next field", "\"AB\"C,", "TT", "AB|C", code::none},
      {"exponents", "1.5E+03 ,-2E-2 ,+4 ,", "NNN", "1500|-0.02|4", code::none},
      {"empty fields", ",,", "NT", "0|", code::none},
      {"empty number before a line end", "\r\n5,", "NN", "0|5", code::none},
      {"a space ends a number, the next one follows", "12 34,", "NN", "12|34", code::none},
      {"a number that is no number gives 0", "ABC ,7 ,", "NN", "0|7", code::none},
      {"a text runs to its comma", "S N,X,", "TT", "S N|X", code::none},
      {"a text is cut to its width", "12345678901234,X,", "TT", "1234567890|X", code::none},
      {"spaces at the cut are dropped", "123456789  XYZ,", "T", "123456789", code::none},
      {"a last field without its comma", "5 ,ABC", "NT", "5|ABC", code::none},
      {"missing final fields", "5 ,ABC,", "NTNT", "5|ABC|-99|?", code::inputPastEnd},
      {"only spaces left", "5 ,   ", "NN", "5|-99", code::inputPastEnd},
      {"an empty file", "", "T", "?", code::inputPastEnd},
      {"a field across the read buffer", std::string(4094, ' ') + "5\r\n7,", "NN", "5|7", code::none},
      {"a number longer than any is none", std::string(FieldReader::maxNumberText + 1, '1') + " ,8,", "NN", "nan|8",
       code::none},
  };
  for (const auto& c : cases) {
    platform::RuntimeError error{-1};  // no code: the reads set it
    // Each case is labelled with its name, since the inputs hold control characters and long runs
    // that are hard to read in a failure message.
    EXPECT_EQ(runFields(c.input, c.reads, error), c.results) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(FieldReader, AFailedReadStopsTheReaderWithItsCode) {
  testing::MemoryFileSystem files;
  files.files["F"] = "5 ,6 ,";
  std::unique_ptr<platform::File> file;
  ASSERT_EQ(files.open("F", platform::OpenMode::read, file), code::none);
  // The failure is set before the first read, so not even the 5 at the start of the file is
  // delivered.
  files.failRead("F", code::deviceIo);
  FieldReader reader(*file);
  float value = -1;
  reader.number(value);
  // The second call must return without trying again; the read count below confirms it.
  reader.number(value);
  // Still the preset value: neither call wrote to it.
  EXPECT_EQ(value, -1);
  EXPECT_EQ(reader.error(), code::deviceIo);
  EXPECT_EQ(files.count(testing::FileEvent::Kind::read, "F"), 1u);
}

}  // namespace
}  // namespace travex
