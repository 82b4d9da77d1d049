// The README's first drawing, read from the README itself: the keys and
// values of its marked table are typed into the program in a
// pseudo-terminal, screen by screen, and the files it writes are compared
// with the sample beam and the drawing kept beside this test, so that the
// README cannot drift from what the program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/e2e/source_file.h"

namespace travex::e2e {
namespace {

// One row of the README's table: what is typed in a field, then the key.
struct Step {
  std::string screen, field, typed, key;
};

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" `");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" `");
  return text.substr(first, last - first + 1);
}

// The rows of the table between the two marks, header and rule left out.
std::vector<Step> firstDrawingSteps(const std::string& readme) {
  std::vector<Step> steps;
  const std::size_t begin = readme.find("<!-- first drawing: typed by tests/e2e/readme_test.cpp -->");
  const std::size_t end = readme.find("<!-- end of the first drawing -->");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return steps;
  std::istringstream block(readme.substr(begin, end - begin));
  int row = 0;
  for (std::string line; std::getline(block, line);) {
    if (line.empty() || line[0] != '|') continue;
    if (++row <= 2) continue;  // the header and its rule
    std::vector<std::string> cells;
    std::istringstream cellsOf(line.substr(1));
    for (std::string cell; std::getline(cellsOf, cell, '|');) cells.push_back(trimmed(cell));
    if (cells.size() >= 4) steps.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return steps;
}

class ReadmeFirstDrawing : public ProgramRun {};

TEST_F(ReadmeFirstDrawing, TheKeysOfTheReadmeWriteTheSampleBeamAndItsDrawing) {
  const std::vector<Step> steps = firstDrawingSteps(sourceFile("README.md"));
  ASSERT_GE(steps.size(), 20u) << "the README's marked table of the first drawing";
  ASSERT_TRUE(start(TRAVEX_DXF_BINARY));
  // The screens in the order PgDn leads through them.
  const ScreenMark next[] = {countsMark, lengthsMark, loadsMark, optionsMark};
  std::size_t screen = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.screen + ": " + step.field + " = " + step.typed + ", " + step.key);
    t().type(step.typed);
    t().sendKey(step.key);
    if (step.key == "PgDn" && screen < std::size(next)) {
      ASSERT_TRUE(shows(next[screen++]));
    }
  }
  ASSERT_EQ(screen, std::size(next)) << "the table leads through every screen";
  ASSERT_TRUE(drawingDone());
  EXPECT_EQ(t().bells(), 0) << "nothing the README says to type is refused\n" << t().dump();
  EXPECT_EQ(folder.read("TRAVE1.cad"), sourceFile("esempi/TRAVE1.cad")) << "the data file is the sample beam";
  EXPECT_EQ(folder.read("TRAVE1.DXF"), sourceFile("tests/e2e/expected/TRAVE1.DXF"));
  t().sendKey("Enter");
  endWithEsc();
}

}  // namespace
}  // namespace travex::e2e
